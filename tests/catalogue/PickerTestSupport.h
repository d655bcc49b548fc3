#pragma once
// A stand-in for every window a picker answers: it takes any answer under the name it is
// registered with, and shows a party and a region in controls named as the real windows name
// them.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "Fixture.h"
#include "catalogue/PickerGrid.h"
#include "catalogue/PickerRouting.h"
#include "catalogue/Windows.h"
#include "platform/ActiveRegister.h"
#include "platform/Targets.h"
#include "platform/WindowRegistry.h"

// Types text key by key, letters outside ASCII included (QTest::keyClicks takes ASCII only).
inline void type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClick(w, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }
}

// A double-click on a grid cell as the user makes it: press, release, double-click.
inline void doubleClickCell(QAbstractItemView* grid, int row, int column) {
  const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Reads every page of a grid's list, as scrolling to the end does.
inline int fetchAllRows(QAbstractItemView* grid) {
  QAbstractItemModel* m = grid->model();
  while (m->canFetchMore({})) m->fetchMore({});
  return m->rowCount();
}

// Every row of a grid (all pages read) as the grid shows it: the given columns joined by a blank.
inline QStringList gridRows(PickerGrid* grid, std::initializer_list<int> columns) {
  fetchAllRows(grid);
  QStringList out;
  const PickerTableModel* m = grid->tableModel();
  for (int r = 0; r < m->rowCount(); ++r) {
    QStringList cells;
    for (int c : columns) cells << m->text(r, c);
    out << cells.join(' ');
  }
  return out;
}

class Receiver : public QWidget,
                 public ProductTarget,
                 public LineProductTarget,
                 public CustomerTarget,
                 public RegionTarget {
 public:
  explicit Receiver(const QString& name) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    for (const char* c : {"Text2", "Text4", "Text9", "Text12", "Text13", "Text16", "Text22",
                          "Text23", "Text24", "Text25", "Text26", "Label4", "Label5", "Label6",
                          "Label71"}) {
      auto* box = new QLineEdit(this);
      box->setObjectName(QString::fromLatin1(c));
      l->addWidget(box);
    }
    windows::track(this);
    show();
  }

  QString text(const char* control) const {
    return findChild<QLineEdit*>(QString::fromLatin1(control))->text();
  }
  // Every box that is not empty, control -> text.
  QMap<QString, QString> filled() const {
    QMap<QString, QString> out;
    for (auto* box : findChildren<QLineEdit*>())
      if (!box->text().isEmpty()) out.insert(box->objectName(), box->text());
    return out;
  }

  void productChosen(int stokkodu) override { product = stokkodu; }
  LineAnswer lineProductChosen(const QSqlRecord& card) override {
    if (!hasLine) return LineAnswer::NoLine;
    lineCard = card;
    return LineAnswer::Taken;
  }
  void customerChosen(const QSqlRecord& musteri) override {
    for (const auto& [control, value] : picker::customerControls(objectName(), musteri))
      findChild<QLineEdit*>(control)->setText(value);
    if (const QString focus = picker::customerFocusControl(objectName()); !focus.isEmpty())
      focusedAfter = focus;
  }
  void regionChosen(const QString& name) override {
    findChild<QLineEdit*>(picker::regionControl(objectName()))->setText(name);
  }

  std::optional<int> product;
  bool hasLine = true;
  QSqlRecord lineCard;
  QString focusedAfter;
};

class PickerTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    catalogue::registerPickerWindows();
  }
  template <class T>
  T* open(const char* name) {
    auto* w = dynamic_cast<T*>(windows::show(QString::fromLatin1(name)));
    pump();
    return w;
  }
  static bool isOpen(const char* name) { return windows::find(QString::fromLatin1(name)); }
  // Closes a window the way the user does and lets Qt delete it.
  static void closeNow(QWidget* w) {
    w->close();
    pump();
  }
};
