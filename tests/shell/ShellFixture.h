#pragma once
// Shell tests: a fresh database, the shell's windows registered, and helpers to add users
// and open the main window for one of them.
#include <QMap>
#include <QString>

#include "Fixture.h"

class MDIForm1;
class PictureButton;

class ShellTest : public DbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a user row; `sifre` is stored as given (plain, hashed or Null). Rights not named
  // stay empty (Null).
  qint64 addUser(const QString& kadi, const QVariant& sifre,
                 const QMap<QString, QVariant>& rights = {});
  // Opens the main window and loads the user row, as the login does.
  MDIForm1* openMain(qint64 userId);
  PictureButton* button(const QString& name) const;
  void press(const QString& buttonName) const;

  MDIForm1* main_ = nullptr;
};
