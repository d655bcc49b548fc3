#pragma once
// "Fatura No": gives the open invoice another number. Saves the invoice counter and makes the
// window that opened the dialog show it.
#include <QPointer>

#include "platform/FormBase.h"

class DocumentWindow;
class QLabel;
class QLineEdit;
class QPushButton;

class Form13 : public FormBase {
  Q_OBJECT
 public:
  explicit Form13(QWidget* parent = nullptr);

  // Shows the dialog (or brings it forward) for `opener`, whose number it refreshes on save.
  static Form13* open(DocumentWindow* opener);
  void setOpener(DocumentWindow* opener);

  void save();

  QLabel* Label7 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command3 = nullptr;

 private:
  QPointer<QWidget> opener_;
};
