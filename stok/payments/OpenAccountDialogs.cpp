#include "OpenAccountDialogs.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "SettlementRows.h"
#include "platform/Msg.h"
#include "sales/DocumentWindow.h"

OpenAccountDialog::OpenAccountDialog(DocumentWindow* doc, SettlementConfig cfg,
                                     bool choosesCustomer)
    : SettlementDialog(doc, std::move(cfg)) {
  auto* grid = new QGridLayout(this);
  int row = 0;
  if (choosesCustomer) row = addCustomerBlock(grid, row, QStringLiteral("Label6"), false);
  row = addAmountBlock(grid, row, QStringLiteral("Kalan Tutar"), true);
  grid->addWidget(addConfirmButton(), row, 1);
}

bool OpenAccountDialog::check() {
  const auto down = readDownPayment(Text27, payable());
  if (!down) return false;
  down_ = *down;
  return true;
}

void OpenAccountDialog::write() {
  const settlement::Sale sale{saleNumber(), document()->documentDate(), payable(), customer(),
                              invoiceNo()};
  settlement::append(QStringLiteral("acikhesap"),
                     settlement::openAccountRows(sale, down_, DTPicker1->date()));
}

Form61::Form61(DocumentWindow* doc)
    : OpenAccountDialog(doc,
                        {QStringLiteral("Form61"), QStringLiteral("Açık Hesap Cari Seçimi"), 4530,
                         4650, QStringLiteral("Açık Hsp."), true},
                        true) {}

bool Form61::check() {
  if (customer() == 0) {
    msg::info(this, QStringLiteral("Cari Seçimi Yapınız!"), QStringLiteral("Hata"));
    return false;
  }
  return OpenAccountDialog::check();
}

void Form61::write() {
  OpenAccountDialog::write();
  // The sale's lines carry the customer only once the settlement is confirmed.
  document()->setSaleCustomer(customer());
}

void Form61::revert() { document()->setSaleCustomer(0); }

Form71::Form71(DocumentWindow* doc)
    : OpenAccountDialog(doc,
                        {QStringLiteral("Form71"), QStringLiteral("Açık Hesap Cariye Ekleme"),
                         4005, 3585, QStringLiteral("Açık Hsp."), false},
                        false) {}

qint64 Form71::customer() const { return std::llabs(document()->accountNumber()); }

std::optional<QString> Form71::invoiceNo() const { return document()->invoiceNumber(); }

bool Form71::check() {
  if (customer() == 0) {
    msg::info(this, QStringLiteral("Cari Seçimi Yapmalısınız!"), QStringLiteral("Uyarı"));
    return false;
  }
  return OpenAccountDialog::check();
}
