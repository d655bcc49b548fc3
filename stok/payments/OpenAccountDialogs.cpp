/*
 * Settles a document on open account: the dialog takes a down payment and a due date and appends
 * the resulting rows to `acikhesap`. check() has to succeed before write(), which uses the down
 * payment it left in `down_`. Form61 has the customer picked in the dialog, while Form71 takes the
 * document's.
 */
#include "OpenAccountDialogs.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "SettlementRows.h"
#include "documents/DocumentWindow.h"

using Customer = SettlementConfig::Customer;

OpenAccountDialog::OpenAccountDialog(DocumentWindow* doc, SettlementConfig cfg,
                                     const settlement::Side& side)
    : SettlementDialog(doc, std::move(cfg)), side_(side) {
  auto* grid = new QGridLayout(this);
  int row = 0;
  // `row` runs on from block to block, so the amounts move up when there is no customer block.
  if (config().customer == Customer::Picked)
    row = addCustomerBlock(grid, row, QStringLiteral("Label6"), false);
  row = addAmountBlock(grid, row, QStringLiteral("Kalan Tutar"), true);
  grid->addWidget(addConfirmButton(), row++, 1);
  // The empty row below the button takes the spare height and keeps the blocks together at the
  // top.
  grid->setRowStretch(row, 1);
}

bool OpenAccountDialog::check() {
  const auto down = readDownPayment(Text27, payable());
  if (!down) return false;
  down_ = *down;
  return true;
}

void OpenAccountDialog::showStored() {
  // Without a valid stored due date the picker keeps the date it has.
  if (const QDate due = document()->storedTerms().due; due.isValid()) DTPicker1->setDate(due);
}

void OpenAccountDialog::write() {
  const settlement::Sale sale{saleNumber(), document()->documentDate(), payable(), customer(),
                              invoiceNo(), document()->downPaymentDay()};
  settlement::append(QStringLiteral("acikhesap"),
                     settlement::openAccountRows(sale, down_, DTPicker1->date(), side_));
}

Form61::Form61(DocumentWindow* doc)
    : OpenAccountDialog(
          doc, SettlementConfig(QStringLiteral("Form61"), QStringLiteral("Açık Hesap Cari Seçimi"),
                                QStringLiteral("Açık Hsp."))
                   .pickedCustomer(QStringLiteral("Cari Seçimi Yapınız!"))) {}

Form71::Form71(DocumentWindow* doc)
    : OpenAccountDialog(doc, SettlementConfig(QStringLiteral("Form71"),
                                              QStringLiteral("Açık Hesap Cariye Ekleme"),
                                              QStringLiteral("Açık Hsp."))
                                 .documentCustomer()) {}
