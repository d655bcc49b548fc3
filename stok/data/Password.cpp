/*
 * Turns a password into a salted PBKDF2 text and checks a typed one against it. hash() and
 * matches() share derive(), and the stored text carries its own rounds and salt, so the check
 * repeats the derivation with the values the text was made with.
 */
#include "Password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace password {
namespace {
const QString kMark = QStringLiteral("$pbkdf2-sha256$");
constexpr int kRounds = 60000;
constexpr int kKeyLength = 32;

QByteArray derive(const QString& plain, const QByteArray& salt, int rounds) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                            rounds, kKeyLength);
}
}  // namespace

QString hash(const QString& plain) {
  QByteArray salt(16, Qt::Uninitialized);
  // The range is filled as 32-bit words: 16 bytes make 4, so the salt size must stay a multiple of
  // 4.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  return kMark + QString::number(kRounds) + '$' + QString::fromLatin1(salt.toBase64()) + '$' +
         QString::fromLatin1(derive(plain, salt, kRounds).toBase64());
}

bool isStoredForm(const QString& sifre) { return sifre.startsWith(kMark); }

bool matches(const QVariant& stored, const QString& typed) {
  if (stored.isNull()) return false;
  const QString s = stored.toString();
  if (!isStoredForm(s)) return s == typed;
  // Base64 has no '$', so what follows the mark splits into exactly rounds, salt and hash.
  const QStringList parts = s.mid(kMark.size()).split('$');
  if (parts.size() != 3) return false;
  bool ok = false;
  const int rounds = parts[0].toInt(&ok);
  if (!ok || rounds <= 0) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray got = derive(typed, salt, rounds);
  // Compare without an early exit.
  if (got.size() != expected.size()) return false;
  // Differing bits gather in `diff`, which stays 0 only when every byte agrees.
  unsigned char diff = 0;
  for (int i = 0; i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ expected[i]);
  return diff == 0;
}
}  // namespace password
