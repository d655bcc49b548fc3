#include "PosAnalysis.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "payments/PosAccounts.h"
#include "platform/DateBox.h"
#include "platform/Format.h"
#include "platform/Geometry.h"

namespace {
QLabel* total(const char* name, int bgr, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setAlignment(Qt::AlignCenter);
  geo::setBack(l, geo::vbColor(bgr));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  QFont f = l->font();
  f.setBold(true);
  // Large, yet a total of hundreds of thousands still fits its half of the small window.
  f.setPointSizeF(f.pointSizeF() * 1.5);
  l->setFont(f);
  return l;
}

// A total as the label shows it: the amount, or zero with its currency when there is none.
QString totalText(const QVariant& v) {
  return v.isNull() ? fmt(QStringLiteral("0.00 YTL"), 0) : fmt(QStringLiteral("0.00"), v.toDouble());
}
}  // namespace

Form23::Form23(QWidget* parent) : FormBase(QStringLiteral("Form23"), parent), found_(QStringLiteral("poshesabi")) {
  setWindowTitle(QStringLiteral("Pos Analizi"));

  auto* search = new QGroupBox(QStringLiteral("ARAMA"), this);
  Text6 = new QLineEdit(search);
  Text6->setObjectName(QStringLiteral("Text6"));
  auto* sl = new QHBoxLayout(search);
  sl->addWidget(new QLabel(QStringLiteral("Banka Adı"), search));
  sl->addWidget(Text6);

  auto* account = new QWidget(this);
  auto* al = new QGridLayout(account);
  // The five account boxes fill the column under the search frame without a margin of their
  // own, so that the window keeps its small height.
  al->setContentsMargins(0, 4, 0, 0);
  al->setVerticalSpacing(4);
  QLineEdit** members[] = {&Text1, &Text2, &Text3, &Text4, &Text5};
  const char* captions[] = {"Banka Adı", "Banka İli", "Şube Adı", "Şube Kodu", "Hesap No"};
  for (int i = 0; i < 5; ++i) {
    *members[i] = new QLineEdit(account);
    (*members[i])->setObjectName(QStringLiteral("Text%1").arg(i + 1));
    (*members[i])->setReadOnly(true);
    al->addWidget(new QLabel(QString::fromUtf8(captions[i]), account), i, 0);
    al->addWidget(*members[i], i, 1);
  }
  al->setColumnStretch(1, 1);
  Text7 = new QLineEdit(this);
  Text7->setObjectName(QStringLiteral("Text7"));
  Text7->hide();

  // The search list lies over the account boxes while it is shown.
  List1 = new QListWidget(account);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setStyleSheet(QStringLiteral("QListWidget { background: #800000; color: white; font-weight: bold; }"));
  List1->hide();
  Command10 = new QPushButton(QStringLiteral("X"), account);
  Command10->setObjectName(QStringLiteral("Command10"));
  Command10->setFixedSize(20, 20);
  Command10->hide();

  auto* dates = new QGroupBox(this);
  auto* dl = new QGridLayout(dates);
  DTPicker1 = forms::dateBox(QStringLiteral("DTPicker1"), dates, QDate::currentDate());
  DTPicker2 = forms::dateBox(QStringLiteral("DTPicker2"), dates, QDate::currentDate());
  Command3 = new QPushButton(QStringLiteral("Sorgula"), dates);
  Command3->setObjectName(QStringLiteral("Command3"));
  dl->addWidget(new QLabel(QStringLiteral("BAŞLAMA TARİHİ"), dates), 0, 0);
  dl->addWidget(DTPicker1, 1, 0);
  dl->addWidget(new QLabel(QStringLiteral("SONLANMA TARİHİ"), dates), 0, 1);
  dl->addWidget(DTPicker2, 1, 1);
  // Under the dates, so that the account boxes beside keep room for a bank's name.
  dl->addWidget(Command3, 2, 0, 1, 2);

  auto* totals = new QGroupBox(this);
  auto* tl = new QGridLayout(totals);
  Label11 = total("Label11", 0x00C000, totals);
  Label13 = total("Label13", 0x0080FF, totals);
  tl->addWidget(new QLabel(QStringLiteral("TEK ÇEKİM"), totals), 0, 0);
  tl->addWidget(Label11, 1, 0);
  tl->addWidget(new QLabel(QStringLiteral("TAKSİTLİ ÇEKİM"), totals), 0, 1);
  tl->addWidget(Label13, 1, 1);

  auto* left = new QVBoxLayout;
  left->addWidget(search);
  left->addWidget(account, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(dates);
  right->addWidget(totals, 1);
  auto* whole = new QHBoxLayout(this);
  whole->addLayout(left, 4);
  whole->addLayout(right, 5);

  connect(Text6, &QLineEdit::textChanged, this, [this] { arama(); });
  // Text6's Down arrow and List1's Enter reach eventFilter through the window's key preview.
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { getir(); });
  connect(Command10, &QPushButton::clicked, this, [this] {
    // The keyboard goes back to the search box, not on to the date that follows the list.
    Text6->setFocus();
    List1->hide();
    Command10->hide();
  });
  connect(Command3, &QPushButton::clicked, this, [this] { sorgula(); });

  // The first account, and today's totals.
  // A refused read opens the window without an account; the application tells the user why.
  try {
    showAccount(db::row(QStringLiteral("SELECT * FROM poshesabi ORDER BY id LIMIT 1")));
  } catch (const DbError&) {
  }
  sorgula();
}

bool Form23::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text6 && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
    arama();
    List1->setFocus();
    return false;
  }
  if (watched == List1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      getir();
      return true;
    }
  }
  return FormBase::eventFilter(watched, event);
}

void Form23::showAccount(const QSqlRecord& a) {
  const char* fields[] = {"bankaadi", "il", "subeadi", "subekodu", "hesapno"};
  QLineEdit* boxes[] = {Text1, Text2, Text3, Text4, Text5};
  for (int i = 0; i < 5; ++i) boxes[i]->setText(a.value(QString::fromUtf8(fields[i])).toString());
  Text7->setText(a.value(QStringLiteral("posno")).toString());
}

void Form23::arama() {
  List1->clear();
  Command10->show();
  List1->setGeometry(0, 0, List1->parentWidget()->width() - Command10->width(),
                     List1->parentWidget()->height());
  Command10->move(List1->parentWidget()->width() - Command10->width(), 0);
  List1->show();
  List1->raise();
  Command10->raise();
  try {
    QVariantList params;
    found_.open(pos::listSql(Text6->text(), &params), params);
  } catch (const DbError&) {
    return;  // the list shows what was read
  }
  for (int i = 0; i < found_.recordCount(); ++i)
    List1->addItem(found_.value(i, QStringLiteral("bankaadi")).toString());
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void Form23::getir() {
  const int row = List1->currentRow();
  if (row < 0 || row >= found_.recordCount()) return;
  showAccount(found_.record(row));
  List1->hide();
  Command10->hide();
}

void Form23::sorgula() {
  // No account: number 0, which no sale names.
  const qint64 posno = Text7->text().toLongLong();
  // The range and account written and both totals read as one step: a refusal leaves the
  // parameter rows and the totals shown as they were.
  QVariant instalments, single;
  if (!db::transaction(this, [&] {
        db::setParameter(QStringLiteral("tarihler"),
                         {{QStringLiteral("bastarihi"), db::isoDate(DTPicker1->date())},
                          {QStringLiteral("sontarihi"), db::isoDate(DTPicker2->date())}});
        db::setParameter(QStringLiteral("posno"), {{QStringLiteral("posno"), posno}});
        instalments = db::scalar(QStringLiteral("SELECT tutartoplam FROM kredipostutartaksitli"));
        single = db::scalar(QStringLiteral("SELECT tutartoplam FROM kredipostutartek"));
      }))
    return;
  Label13->setText(totalText(instalments));
  Label11->setText(totalText(single));
}
