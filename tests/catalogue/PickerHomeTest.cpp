// A picker's home is its search box: the keyboard that comes back to the picker unaimed (the
// picker in front again with the keyboard left on its list) rests in the search box, never in the
// barcode or first-name box, whose Enter would choose a row nobody searched for.
#include <QApplication>

#include "PickerTestSupport.h"
#include "catalogue/Form116.h"
#include "catalogue/Form117.h"
#include "catalogue/Form67.h"

using PickerHomeTest = PickerTest;

namespace {
void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

template <class W>
void expectSearchBoxIsHome(W* w) {
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->home(), w->Text1);
  // The keyboard on the list, another window in front, then the picker again.
  w->DataGrid1->setFocus(Qt::MouseFocusReason);
  settle();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  settle();
  other.close();
  QApplication::setActiveWindow(w->window());
  settle();
  settle();
  EXPECT_EQ(QApplication::focusWidget(), w->Text1);
}
}  // namespace

TEST_F(PickerHomeTest, EachPickerComesHomeToItsSearchBox) {
  addCustomer("Ali", "Mert");
  addProduct("Çay", "8690", 1, 2);
  {
    SCOPED_TRACE("Form67");
    expectSearchBoxIsHome(open<Form67>("Form67"));
  }
  {
    SCOPED_TRACE("Form117");
    expectSearchBoxIsHome(open<Form117>("Form117"));
  }
  {
    SCOPED_TRACE("Form116");
    expectSearchBoxIsHome(open<Form116>("Form116"));
  }
}
