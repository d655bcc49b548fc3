/*
 * Takes an amount from one of two boxes and books it for the party of the open customer card. Both
 * confirmations start in amountOf(), which shows its own message and returns nothing when the text
 * is unusable. Open-account bookings, in or out, meet in openAccountRow(), while an instalment
 * collection is handed to the card's own tahsilat() after checks against its balance and its open
 * rows. A refusal or a failed write leaves the dialog open, and a successful booking ends in
 * close(), whose closeEvent() has the card refresh its balances.
 */
#include "Form62.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "data/Database.h"
#include "payments/SettlementRows.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"

namespace {
// These two texts are both the list entries and the values tahsilEt() compares with, so rewording
// one here changes both sides together.
const QString kOpenAccount = QStringLiteral("Açık Hesaptan Tahsilat");
const QString kInstalments = QStringLiteral("Taksit tahsil et");

QGroupBox* frame(QWidget* parent, const char* name, const char* caption) {
  auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
  f->setObjectName(QString::fromLatin1(name));
  QPalette p = f->palette();
  p.setColor(QPalette::WindowText, geo::vbColor(128));
  f->setPalette(p);
  return f;
}
}  // namespace

Form62::Form62(QWidget* parent)
    : AccountDialog(QStringLiteral("Form62"), QStringLiteral("Tahsilat"), parent) {
  geo::setBack(this, geo::vbColor(0xE0E0E0));
  // The payment frame's long caption fits the dialog's width a point smaller and with the
  // frames a narrow margin from its edges.
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() - 1);
  setFont(small);
  auto* in = frame(this, "Frame1", "Tahsilat (Borçludan Tahsilat)");
  Text2 = new QLineEdit(in);
  Text2->setObjectName(QStringLiteral("Text2"));
  QPalette red = Text2->palette();
  red.setColor(QPalette::Base, geo::vbColor(128));
  red.setColor(QPalette::Text, Qt::white);
  Text2->setPalette(red);
  keys::amountOnly(Text2);
  Combo1 = new QComboBox(in);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  // Being editable, the box can hold any text, so tahsilEt() has to cope with one that matches
  // neither entry.
  Combo1->setEditable(true);
  Combo1->addItems({kOpenAccount, kInstalments});
  Combo1->setCurrentText(kOpenAccount);
  Command1 = confirmButton("Command1", QStringLiteral("Tahsil Et"), 1815, in);
  auto* g1 = new QGridLayout(in);
  g1->addWidget(new QLabel(QStringLiteral("Tutar"), in), 0, 0);
  g1->addWidget(Text2, 0, 1);
  g1->addWidget(Combo1, 1, 0, 1, 2);
  g1->addWidget(Command1, 2, 1, Qt::AlignRight);

  auto* out = frame(this, "Frame2", "Ödeme (Alacaklı ya Firmadan yapılan ödeme)");
  Text1 = new QLineEdit(out);
  Text1->setObjectName(QStringLiteral("Text1"));
  keys::amountOnly(Text1);
  Command2 = confirmButton("Command2", QStringLiteral("Öde"), 1815, out);
  auto* g2 = new QGridLayout(out);
  g2->addWidget(new QLabel(QStringLiteral("Tutar"), out), 0, 0);
  g2->addWidget(Text1, 0, 1);
  g2->addWidget(Command2, 1, 1, Qt::AlignRight);

  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(8, 8, 8, 8);
  all->addWidget(in);
  all->addWidget(out);

  connect(Command1, &QAbstractButton::clicked, this, &Form62::tahsilEt);
  connect(Command2, &QAbstractButton::clicked, this, &Form62::öde);
  // Enter confirms the amount in either box through the handlers below, instead of moving on to
  // the next field.
  setEnterMovesFocus(false);
  onEnter(Text2, [this] { tahsilEt(); });
  onEnter(Text1, [this] { öde(); });
  Text2->setFocus();
}

std::optional<double> Form62::amountOf(const QLineEdit* box) {
  // Above 0 only: a 0 would book a paid instalment of nothing, a pasted negative would turn a
  // collection into a payment.
  const QString text = box->text().trimmed();
  // Empty text is read as 0 so that it gets the "empty entry" message below, while unreadable text
  // yields no value and gets the "not an amount" message.
  const std::optional<double> v =
      text.isEmpty() ? std::optional<double>(0) : fmtx::readNumber(fmtx::NumberKind::Amount, text);
  if (v && fmtx::money(*v) == 0) {
    msg::critical(this, QStringLiteral("Boş Giriş Yaptınız!"), QStringLiteral("Hata"));
    return std::nullopt;
  }
  // The order of the tests matters: `!v` is checked before the value is dereferenced.
  if (!v || *v < 0) {
    msg::critical(this, settlement::notAnAmount(QStringLiteral("Tutar")), QStringLiteral("Hata"));
    return std::nullopt;
  }
  return fmtx::money(*v);
}

void Form62::tahsilEt() {
  const std::optional<double> amount = amountOf(Text2);
  if (!amount) return;
  const QString kind = Combo1->currentText();
  if (kind == kOpenAccount) {
    openAccountRow(QStringLiteral("Tahsilat"), *amount);
    return;
  }
  if (kind != kInstalments) return;  // a text typed by hand that is neither kind
  CustomerAccount* c = card();
  if (!c || !bookingParty()) return;
  // musteri() is called before the balance is read, and showOpenInstalments() before the rows are
  // counted; keep each pair in this order.
  c->musteri();
  // Compared in whole kuruş because products of doubles are inexact: 0.29 * 100 comes out just
  // under 29 and llround() brings it back. With a balance of 150.00, a payment of 150.00 passes
  // and 150.01 is refused.
  if (std::llround(c->instalmentBalance() * 100) < std::llround(*amount * 100)) {
    msg::info(this, QStringLiteral("Taksit bakiyesinden büyük değer girilemez!"), QStringLiteral("Uyarı"));
    return;
  }
  c->showOpenInstalments();
  if (c->instalmentRows() == 0) {
    msg::info(this, QStringLiteral("Hesap Boş ödeme Yapılamaz!"), QStringLiteral("Uyarı"));
    return;
  }
  // A refused collection shows only its own message and leaves the dialog open.
  if (!c->tahsilat(*amount)) return;
  // Taken before close() so the message can have the card as its parent rather than the closing
  // dialog. QPointer turns null should the card be destroyed meanwhile, and no member is used
  // after close().
  QPointer<QWidget> shown = dynamic_cast<QWidget*>(c);
  close();
  msg::info(shown, QStringLiteral("Girdiğiniz tutar müşteri hesabından düşülmüştür"),
            QStringLiteral("Ödeme!"));
}

void Form62::öde() {
  const std::optional<double> amount = amountOf(Text1);
  // Money paid out is stored as a negative `ödeme`: 50 typed here becomes -50, whereas a
  // collection of 50 is stored as +50. The sign keeps the two directions apart in one column.
  if (amount) openAccountRow(QStringLiteral("Ödeme"), -*amount);
}

void Form62::openAccountRow(const QString& kind, double ödeme) {
  CustomerAccount* c = card();
  if (!c) return;
  const std::optional<qint64> party = bookingParty();
  if (!party) return;
  const settlement::Row row{{"musterino", *party},
                            {"ödemetarihi", db::isoDate(QDate::currentDate())},
                            {"ödeme", ödeme},
                            {"ayrıntı", kind}};
  // A failed transaction returns here, before the card is refreshed, so the dialog stays open with
  // the typed amount still in its box.
  if (!db::transaction(this, [&] { settlement::append(QStringLiteral("acikhesap"), {row}); })) return;
  c->refreshOpenAccount();
  c->musteri();
  close();
}

void Form62::closeEvent(QCloseEvent* e) {
  // Runs on every close, also when nothing was booked; the card may be gone by then, hence the
  // test.
  if (CustomerAccount* c = card()) c->refreshBalances();
  AccountDialog::closeEvent(e);
}
