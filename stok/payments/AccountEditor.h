#pragma once
// The editor of the card-terminal accounts on the table-editor frame, as the card dialog and
// the bank-account window both show it: the list "BANKA ADI" ... "HESAP NO", the search by the
// start of the bank name, and the five account boxes with their captions.
#include <QList>

class FormBase;
class QGridLayout;
class QLineEdit;
class QWidget;
class TableEditor;

namespace pos {
// The editor over `poshesabi`, listing the accounts whose bank name begins with `search`'s
// text (every change re-reads the list; the search rests while an account is edited). An
// account a sale names is not deleted: the user is told so.
TableEditor* makeEditor(FormBase* host, QLineEdit* search);
// Binds bank, city, branch, branch code and account number (`boxes`, in that order) and the
// hidden `posno` box, and lays them out with their captions.
QGridLayout* bindAccountBoxes(TableEditor* editor, const QList<QLineEdit*>& boxes,
                              QLineEdit* posnoBox, QWidget* parent);
}  // namespace pos
