#pragma once
// "Fatura No": gives the open invoice another number. Saves the invoice counter and makes the
// window that opened the dialog show it.
#include <QPointer>
#include <QString>

#include "platform/FormBase.h"
#include "platform/PictureButton.h"

class DocumentWindow;
class QLabel;
class QLineEdit;

class Form13 : public FormBase {
  Q_OBJECT
 public:
  // What tells one invoice-number dialog from another: the dialog is the same for every
  // document window that numbers its invoices from the counter.
  struct Face {
    QString name;                 // registry name ("Form13")
    int widthTwips = 0, heightTwips = 0;  // outer size: the frame its registration declares
    QString emptyText;            // refusal of an empty box (title "Hata")
    QString serves;               // the window it sets the number for; empty = the one named last
  };
  static const Face& saleFace();

  explicit Form13(QWidget* parent = nullptr);
  Form13(const Face& face, QWidget* parent);

  // Shows the dialog (or brings it forward) for `opener`, whose number it refreshes on save.
  static Form13* open(DocumentWindow* opener);
  void setOpener(DocumentWindow* opener);

  void save();

  QLabel* Label7 = nullptr;
  QLineEdit* Text2 = nullptr;
  PictureButton* Command3 = nullptr;  // the save button: a picture without a caption

 protected:
  // Shows the dialog registered under `name` for `opener`.
  static Form13* open(const QString& name, DocumentWindow* opener);

 private:
  Face face_;
  QPointer<QWidget> opener_;
};
