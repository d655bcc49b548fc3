/*
 * Sets up the general table editor for the `poshesabi` accounts through callbacks for listing,
 * saving, deleting and a change of editing state, then ties the account boxes to it by field name.
 * Text typed in the search box re-runs the listing, and the box is disabled while an account is
 * edited.
 */
#include "AccountEditor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "PosAccounts.h"
#include "TableEditor.h"
#include "platform/FormBase.h"
#include "platform/Msg.h"

namespace pos {
// The callbacks keep `host` and `search` as plain pointers, so both must stay alive as long as the
// editor can call them.
TableEditor* makeEditor(FormBase* host, QLineEdit* search) {
  TableEditor::Config cfg;
  cfg.table = QStringLiteral("poshesabi");
  cfg.columns = {{QStringLiteral("bankaadi"), QStringLiteral("BANKA ADI"), {}},
                 {QStringLiteral("il"), QStringLiteral("İL"), {}},
                 {QStringLiteral("subeadi"), QStringLiteral("ŞUBE ADI"), {}},
                 {QStringLiteral("subekodu"), QStringLiteral("ŞUBE KODU"), {}},
                 {QStringLiteral("hesapno"), QStringLiteral("HESAP NO"), {}}};
  cfg.statement = [search](QVariantList* params) { return listSql(search->text(), params); };
  auto* editor = new TableEditor(host, std::move(cfg));
  editor->store = [](const QVariantMap& v, qint64 key) {
    Account a{key,
              v.value(QStringLiteral("bankaadi")).toString(),
              v.value(QStringLiteral("il")).toString(),
              v.value(QStringLiteral("subeadi")).toString(),
              v.value(QStringLiteral("subekodu")).toString(),
              v.value(QStringLiteral("hesapno")).toString()};
    // Key 0 means a new account, whose key is what add() returns; a changed account keeps the key
    // it came with.
    if (key == 0) return add(a);
    change(a);
    return key;
  };
  editor->erase = [host](qint64 key) {
    if (remove(key)) return true;
    msg::info(host, QStringLiteral("Bu hesapla yapılmış satışlar var, hesap silinemez!"),
              QStringLiteral("Uyarı"));
    return false;
  };
  editor->stateChanged = [search](bool editing) { search->setEnabled(!editing); };
  // The editor is the context object, so the connection ends with it even if the search box lives
  // longer.
  QObject::connect(search, &QLineEdit::textChanged, editor, [editor] { editor->reload(); });
  return editor;
}

QGridLayout* bindAccountBoxes(TableEditor* editor, const QList<QLineEdit*>& boxes,
                              QLineEdit* posnoBox, QWidget* parent) {
  // The two arrays and `boxes` run in step, so `boxes` needs at least five entries in this order:
  // boxes[3] is bound to `subekodu` and captioned "Şube Kodu".
  const char* fields[] = {"bankaadi", "il", "subeadi", "subekodu", "hesapno"};
  const char* captions[] = {"Banka Adı", "Banka İli", "Şube Adı", "Şube Kodu", "Hesap No"};
  auto* grid = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    editor->bind(QString::fromUtf8(fields[i]), boxes[i]);
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), parent), i, 0);
    grid->addWidget(boxes[i], i, 1);
  }
  // The box is hidden but still carries the account's number: Form64 reads its choice from it.
  editor->bindHidden(QStringLiteral("posno"), posnoBox);
  posnoBox->hide();
  return grid;
}
}  // namespace pos
