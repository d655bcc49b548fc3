#include "NameSearch.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "data/Database.h"
#include "data/Search.h"
#include "platform/FormBase.h"
#include "platform/Msg.h"

namespace catalogue {
namespace {

// A typing box whose drop-down arrow runs the search instead of opening its own empty list.
class SearchBox : public QComboBox {
 public:
  SearchBox(std::function<void()> onDropDown, QWidget* parent)
      : QComboBox(parent), onDropDown_(std::move(onDropDown)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
  }
  void showPopup() override { onDropDown_(); }

 private:
  std::function<void()> onDropDown_;
};

}  // namespace

NameSearch::NameSearch(QWidget* host, NameSearchSource source)
    : QObject(host), host_(host), src_(std::move(source)) {
  Combo1 = new SearchBox([this] { dropDown(); }, host);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  List1 = new QListWidget(host);
  List1->setObjectName(QStringLiteral("List1"));
  List1->hide();
  Command10 = new QPushButton(QStringLiteral("X"), host);
  Command10->setObjectName(QStringLiteral("Command10"));
  Command10->setFixedSize(20, 20);
  Command10->hide();
  if (!src_.barcode.isEmpty()) {
    Text1 = new QLineEdit(host);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->installEventFilter(this);
  }
  Combo1->lineEdit()->installEventFilter(this);
  List1->installEventFilter(this);
  connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (!settingText_) sorgu(t);
  });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { pickFromList(); });
  connect(Command10, &QPushButton::clicked, this, [this] { hideList(); });
}

void NameSearch::attach(FormBase* form) {
  form->onEnter(Combo1, [this] { intoList(); });
  form->onEnter(Combo1->lineEdit(), [this] { intoList(); });
  form->onEnter(List1, [this] { pickFromList(); });
  if (Text1) form->onEnter(Text1, [this] { barcodeEnter(); });
}

bool NameSearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == Combo1->lineEdit() && (enter || key == Qt::Key_Down)) {
    intoList();
    return true;
  }
  if (watched == List1 && enter) {
    pickFromList();
    return true;
  }
  if (watched == Text1 && enter) {
    barcodeEnter();
    return true;
  }
  return false;
}

QVariant NameSearch::chosenKey() const { return chosen_.isEmpty() ? QVariant() : chosen_.value(src_.key); }

QString NameSearch::chosenName() const {
  return chosen_.isEmpty() ? QString() : chosen_.value(src_.name).toString();
}

void NameSearch::choose(const QSqlRecord& r) {
  chosen_ = r;
  emit chosenChanged();
}

void NameSearch::clearChoice() { choose({}); }

void NameSearch::chooseFirst() {
  QSqlRecord r;
  try {
    r = db::row(QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1").arg(src_.table, src_.key));
  } catch (const DbError&) {
  }
  choose(r);
}

void NameSearch::sorgu(const QString& typed) {
  // A failing search lists nothing and chooses nothing.
  QVector<QSqlRecord> rows;
  try {
    QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3 LIMIT %4")
                               .arg(src_.table, search::prefixClause(src_.name), src_.key)
                               .arg(kMaxNames),
                           {search::prefixValue(typed)});
    while (q.next()) rows.push_back(q.record());
  } catch (const DbError&) {
  }
  List1->clear();
  for (const QSqlRecord& r : rows) List1->addItem(r.value(src_.name).toString());
  showList();
  choose(rows.isEmpty() ? QSqlRecord() : rows.first());
}

void NameSearch::urunbul(const QString& name) {
  QSqlRecord r;
  try {
    r = db::row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3 LIMIT 1")
                    .arg(src_.table, src_.name, src_.key),
                {name});
  } catch (const DbError&) {
  }
  choose(r);
}

void NameSearch::barcodeEnter() {
  if (!Text1) return;
  QSqlRecord r;
  try {
    r = db::row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3 LIMIT 1")
                    .arg(src_.table, src_.barcode, src_.key),
                {Text1->text()});
  } catch (const DbError&) {
  }
  choose(r);
  if (r.isEmpty()) msg::info(host_, src_.unknownBarcode, src_.unknownBarcodeTitle);
}

void NameSearch::dropDown() {
  if (List1->isVisible()) {
    hideList();
    return;
  }
  sorgu(Combo1->currentText());
  if (List1->count() > 0) {
    List1->setCurrentRow(0);
    List1->setFocus();
  } else {
    hideList();
  }
}

void NameSearch::intoList() {
  if (List1->count() == 0) return;
  showList();
  List1->setCurrentRow(0);
  List1->setFocus();
}

void NameSearch::pickFromList() {
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  const QString name = item->text();
  settingText_ = true;
  Combo1->setEditText(name);
  settingText_ = false;
  hideList();
  urunbul(name);
}

void NameSearch::showList() {
  const QPoint p = Combo1->mapTo(host_, QPoint(0, Combo1->height()));
  List1->setGeometry(p.x(), p.y(), std::max(Combo1->width(), 250), 220);
  Command10->move(p.x() + List1->width() - Command10->width(), p.y() - Command10->height());
  List1->raise();
  Command10->raise();
  List1->show();
  Command10->show();
}

void NameSearch::hideList() {
  List1->hide();
  Command10->hide();
}

}  // namespace catalogue
