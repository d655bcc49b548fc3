// Whatever window makes a read or write the database refuses, the user reads one of the
// program's sentences for its cause: never a statement, never the driver's own words.
#include <QRegularExpression>

#include "ScreenTestSupport.h"
#include "data/Schema.h"
#include "reports/ReportDefinition.h"
#include "treasury/Windows.h"

namespace {
// A cause's sentence, alone or under the first line of a refused write or of a report that
// could not be shown.
bool isCauseSentence(const QString& text) {
  static const QRegularExpression heading(QStringLiteral("^(Rapor gösterilemedi \\([^)\\n]+\\)\\.|") +
                                          QRegularExpression::escape(db::kNotSaved) +
                                          QStringLiteral(")\\n"));
  QString rest = text;
  if (const auto m = heading.match(text); m.hasMatch()) rest = text.mid(m.capturedLength());
  using C = DbError::Cause;
  for (const C c : {C::DiskFull, C::Busy, C::ReadOnly, C::Io, C::Corrupt, C::Other})
    if (rest == db::sentence(c)) return true;
  return false;
}

class RefusalMessages : public ScreenTest {};
}  // namespace

TEST_F(RefusalMessages, EveryReportScreenCashSummaryAndPrintShowsOnlyTheCauseWhenItsViewsAreGone) {
  treasury::registerWindows();
  const QStringList views = schema::viewNames();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    db::exec(QStringLiteral("DROP VIEW IF EXISTS ") + *it);

  const QStringList screens = {"Form25", "Form26",  "Form27",  "Form28", "Form29",
                               "Form30", "Form105", "Form106", "Form21", "Form22"};
  QStringList prints;
  for (const QString& name : report::available())
    if (const auto def = report::load(name)) prints << def->window;
  ASSERT_FALSE(prints.isEmpty());
  int shown = 0;
  for (const QString& name : screens + prints) {
    SCOPED_TRACE(name.toStdString());
    msgs_->clear();
    QWidget* w = windows::show(name);
    if (auto* s = qobject_cast<reports::ReportScreen*>(w)) {
      msgs_->clear();
      EXPECT_FALSE(s->query());
      s->print();
    }
    if (screens.contains(name)) EXPECT_FALSE(msgs_->empty()) << "the refusal is shown";
    for (const msg::Call& c : msgs_->calls())
      EXPECT_TRUE(isCauseSentence(c.text)) << c.text.toStdString();
    shown += static_cast<int>(msgs_->calls().size());
    windows::closeAll();
    pump();
  }
  EXPECT_GT(shown, screens.size() * 2);
  EXPECT_TRUE(lastLogLine().contains(QStringLiteral("no such table"))) << "the detail is logged";
}
