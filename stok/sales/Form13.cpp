/*
 * Edits the invoice counter and has one document window show the result. The Face passed in sets
 * the name, the refusal text and the window served, so other dialogs reuse the same code. The
 * constructor picks an opener by name, and open replaces it with the one it was given. Saving
 * checks the text, writes the counter in a transaction, refreshes the opener and closes.
 */
#include "Form13.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "documents/DocumentWindow.h"
#include "data/Database.h"
#include "platform/ActiveRegister.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kCounter = QStringLiteral("faturano");
}

const Form13::Face& Form13::saleFace() {
  static const Face f{QStringLiteral("Form13"), 3000, 2340, QStringLiteral("Boş Giriş"), QString()};
  return f;
}

Form13::Form13(QWidget* parent) : Form13(saleFace(), parent) {}

Form13::Form13(const Face& face, QWidget* parent) : FormBase(face.name, parent), face_(face) {
  setWindowTitle(QStringLiteral("Fatura No"));
  auto* v = new QVBoxLayout(this);
  Label7 = new QLabel(QStringLiteral("Fatura No"), this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  QFont f = Text2->font();
  f.setBold(true);
  Text2->setFont(f);
  Text2->setStyleSheet(QStringLiteral("color: white; background: #800000;"));
  keys::number(Text2, fmtx::NumberKind::Counter);
  Command3 = new PictureButton(QStringLiteral("Command3"), QString(), QString(),
                               PictureButton::Glyph::Disk, this);
  v->addWidget(Label7);
  v->addWidget(Text2);
  v->addWidget(Command3);

  // A counter that cannot be read leaves the box empty, and the dialog still opens for typing.
  try {
    Text2->setText(QString::number(db::counter(kCounter, kCounter)));
  } catch (const DbError&) {
  }
  // Opened by name, the dialog serves its own window, or else the document window named last.
  setOpener(windows::findAs<DocumentWindow>(face.serves.isEmpty() ? ActiveRegister::aktifform
                                                                  : face.serves));

  onKey(Qt::Key_Escape, [this] { close(); });
  onKey(Qt::Key_F4, [this] { save(); });
  onEnter(Text2, [this] { save(); });
  connect(Command3, &QAbstractButton::clicked, this, [this] { save(); });
}

Form13* Form13::open(DocumentWindow* opener) { return open(saleFace().name, opener); }

Form13* Form13::open(const QString& name, DocumentWindow* opener) {
  auto* w = dynamic_cast<Form13*>(windows::show(name));
  // The window may already have been open for another document, so the opener is set on each call.
  if (w) w->setOpener(opener);
  return w;
}

void Form13::setOpener(DocumentWindow* opener) {
  // The widget is held through a QPointer, which turns null when the document window is destroyed;
  // save then skips the refresh.
  opener_ = opener ? opener->documentWidget() : nullptr;
}

void Form13::save() {
  if (Text2->text().trimmed().isEmpty()) {
    msg::info(this, face_.emptyText, QStringLiteral("Hata"));
    return;
  }
  // The windows add 1 to the counter: only a whole number in its range goes in.
  const auto number = fmtx::readCounter(Text2->text());
  if (!number) {
    msg::info(this, QStringLiteral("Hatalı giriş!"), QStringLiteral("Hata"));
    Text2->setFocus();
    return;
  }
  // When the write fails the dialog stays open with the typed number, and the opener is not
  // refreshed.
  if (!db::transaction(this, [&] { db::setCounter(kCounter, kCounter, *number); })) return;
  // The window that opened the dialog shows the number, whatever window registered last.
  if (auto* doc = dynamic_cast<DocumentWindow*>(opener_.data())) doc->refreshInvoiceNumber();
  close();
}
