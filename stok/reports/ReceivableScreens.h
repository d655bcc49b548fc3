#pragma once
// The receivables, cheque-and-note, invoice and party-document screens: configurations of the
// report-screen frame, with the region block of the receivables screen and the payment-kind box
// of the party lists.
#include <QDate>

#include "ReportScreen.h"
#include "platform/Targets.h"
#include "platform/WindowRegistry.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace reports {

ScreenConfig receivablesScreen();     // Form28 "Alacak Raporları"
ScreenConfig papersScreen();          // Form29 "Çek Senet Raporları"
ScreenConfig invoicesScreen();        // Form30 "Fatura Raporları"
ScreenConfig partySalesScreen();      // Form105 "Satış Raporu"
ScreenConfig partyPurchasesScreen();  // Form106 "Satış Raporu"

// The first and the last day of `d`'s month.
std::pair<QDate, QDate> monthOf(const QDate& d);

// Form28: the region goes into `bölge` as soon as it is picked.
class Form28 : public ReportScreen, public RegionTarget {
  Q_OBJECT
 public:
  explicit Form28(QWidget* parent = nullptr);
  void regionChosen(const QString& bolgeadi) override;
  // `Command24` and F5: the region picker answers this window.
  void pickRegion();

  QRadioButton *Option10 = nullptr, *Option11 = nullptr;
  QLabel *Label75 = nullptr, *Label71 = nullptr, *Label23 = nullptr;
  QAbstractButton* Command24 = nullptr;

 protected:
  void opening() override;
  void refreshed(const Option& o) override;
  void optionClicked(const Option& o) override;
  bool previewKey(QKeyEvent* e) override;

 private:
  void writeRegion(const QString& region);
  void showRegionControls();
};

// Form29: opens on this month; Esc and F12 while no control has the focus.
class Form29 : public ReportScreen {
  Q_OBJECT
 public:
  explicit Form29(QWidget* parent = nullptr);

 protected:
  void opening() override;
  bool previewKey(QKeyEvent* e) override;
};

// Form105 and Form106: the payment kind in `Combo2` goes into `ayrıntı` at every refresh.
// A party's sales or purchases of one kind ("Bütün Satışlar" `Form105`, "Bütün Alışlar"
// `Form106`). The window's party is the one the card left in `musterino` as it opened the window
// (or brought it forward); each "Göster" writes that party back with the kind and reads the list
// in the same transaction, so another window writing `musterino` meanwhile changes nothing here.
class PartyDocuments : public ReportScreen, public windows::Reshowable {
  Q_OBJECT
 public:
  PartyDocuments(ScreenConfig cfg, QWidget* parent = nullptr);
  QComboBox* Combo2 = nullptr;
  const QVariant& party() const { return party_; }
  // Brought forward by the card: the card's party, listed again.
  void shownAgain() override;

 protected:
  void opening() override;
  QVector<ParamWrite> extraWrites(const Option&) override;

 private:
  void readParty();
  // The party the customer card shows now, when the card is open.
  void followCard();
  QVariant party_;
};

void registerReceivableScreens();

}  // namespace reports
