#pragma once
// The users-and-rights editor without its widgets: the user rows, the current one, the
// idle/editing states with the buttons each state enables, and the writes of New,
// Change, Save and Delete. A password is only ever written in its stored (hashed) form.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include "data/RecordSet.h"

class QWidget;

class UserEditor {
 public:
  // The twenty rights, in the order of the user table.
  static const QStringList& rights();

  // What the window's boxes hold.
  struct Entry {
    QString kadi, adsoyad, gorevi, aciklama;
    QString password;  // typed; empty keeps the stored one
    QDate date;
    QMap<QString, bool> rights;
  };

  enum class Removal { Deleted, LastUser, Disabled, Failed };

  UserEditor();

  const RecordSet& users() const { return users_; }
  RecordSet* recordSet() { return &users_; }  // for the grid
  int count() const { return users_.recordCount(); }
  int current() const { return users_.position(); }
  bool editing() const { return editing_; }
  bool adding() const { return adding_; }

  // Which actions are enabled: idle New always, Change and Delete with rows; editing Save.
  bool canNew() const { return !editing_; }
  bool canChange() const { return !editing_ && count() > 0; }
  bool canSave() const { return editing_; }
  bool canDelete() const { return canChange(); }

  // The current row as the boxes show it (empty while a new row is being added).
  QVariant value(const QString& field) const;
  // A right shows ticked unless it holds a stored No (an empty right is granted).
  bool rightShown(const QString& right) const;
  QDate dateShown() const;

  // Each returns false when it did nothing (disabled, or a failed write already shown).
  bool beginNew();
  bool beginChange(const Entry& shown, QWidget* parent);
  bool save(const Entry& e, QWidget* parent);
  Removal remove(QWidget* parent);
  // Moves to another row. A pending row is stored first, as the data control did; while
  // idle only a changed date is pending.
  bool moveTo(int row, const Entry& shown, QWidget* parent);

 private:
  bool storeDate(const QDate& d, QWidget* parent);
  bool store(const Entry& e, QWidget* parent);

  RecordSet users_{QStringLiteral("yetkiler")};
  bool editing_ = false;
  bool adding_ = false;
};
