#pragma once
// The frame of every report screen: a work window configured by its criteria (date pickers,
// a group of options, an optional name search with its own dates), and per option a list
// view, a totals view and a print window. "Sorgula" writes the option's parameter rows and
// re-reads the list and its totals; "Yazdır" does the same, then shows the option's print
// window by name. Lists and totals are views: nothing is summed here.
//
// A refresh is all or nothing: its parameter writes and both reads run in one transaction, so
// a failure (a one-row table without its row, a view the database refuses) shows one message
// and leaves the lists, the totals and the parameter rows as they were.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "ListModel.h"
#include "catalogue/NameSearch.h"
#include "data/RecordSet.h"
#include "data/TableModel.h"
#include "platform/FormBase.h"

class QAbstractButton;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTableView;
class PictureButton;

namespace reports {

// A one-row parameter table and the values written into it.
struct ParamWrite {
  QString table;
  QVariantMap values;
};

struct Grid {
  QString name;  // "DataGrid2"
  QVector<Column> columns;
  // The grid's row hands its document to the correction window on a double-click.
  bool handsOff = false;
};

struct Total {
  QString caption;      // "TOPLAM"
  QString field;        // "ttoplam"
  QString format;       // "0.00 YTL"; empty: as it comes
  QString label;        // the value label's name; the field's name when empty
  QString captionName;  // the caption label's name, where a screen changes it
};

struct TotalsPanel {
  QString name;  // "Frame2"
  QVector<Total> totals;
};

// What one refresh reads and where it shows it.
struct Query {
  QString list;    // list view
  QString totals;  // totals view (one row)
  int grid = 0;    // index into the screen's grids
  int panel = 0;   // index into the totals panels
  QString printWindow;
  // Every row of the list carries the totals fields (the same on each row), so the panel takes
  // them from the first row and the ledgers are read once; only an empty list reads the totals
  // view.
  bool totalsInList = false;
};

struct Option {
  QString name;     // "Option4"
  QString caption;  // "Peşin Girişler"
  Query query;
  bool dates = true;           // writes the report dates into `tarihler`
  QVector<ParamWrite> writes;  // further parameter rows
};

// A second criteria frame: dates of its own, a name search and its own query.
struct Analysis {
  QString frame;        // "Frame1"
  QString title;        // "Stok Ürün Girişleri"
  QString nameCaption;  // "Ürün İsmi"
  catalogue::NameSearchSource source;
  QString paramTable;  // "stokkod"
  QString paramField;  // "stokkodu"
  Query query;
  QString noChoice;       // "Stok kartı seçiniz!"
  QString noChoiceTitle;  // "Uyarı"
  bool chooseFirstAtOpening = false;
};

struct ScreenConfig {
  QString name;     // "Form25"
  QString caption;  // "Stok Giriş Raporlar"
  QString reportFrame;       // "Frame3"
  QString reportFrameTitle;  // "Stok Griş Raporları"
  QString queryButton = QStringLiteral("Command3");
  QString printButton = QStringLiteral("Command2");  // empty: the screen does not print
  QString printCaption = QStringLiteral("Yazdır");   // the word under its printer
  QString queryCaption;     // a plain button with this caption instead of the picture
  bool reportDates = true;  // DTPicker1 and DTPicker2
  QString datesFrame;       // name of the frame around them, where it has one
  QString datesTitle;       // its heading, where it has one
  bool showOptions = true;  // false: one option, nothing to choose
  QVector<Option> options;
  QString firstOption;
  int optionsPerColumn = 4;
  // The option column the date frame stands in, the later columns to its right (the range
  // options beside the dates they use); -1: the date frame stands above the options.
  int datesColumn = -1;
  std::optional<Analysis> analysis;
  QString resultFrame = QStringLiteral("Frame4");
  QVector<Grid> grids;
  QVector<TotalsPanel> panels;
  // Run the chosen option's refresh when the window opens.
  bool refreshAtOpening = true;
  // Write today into `tarihbugün` at opening and at every refresh.
  bool today = false;
};

// A screen's name, caption and its report frame. Its size and place are declared where it is
// registered.
inline ScreenConfig screenConfig(const QString& name, const QString& caption,
                                 const QString& reportFrame, const QString& reportFrameTitle) {
  ScreenConfig c;
  c.name = name;
  c.caption = caption;
  c.reportFrame = reportFrame;
  c.reportFrameTitle = reportFrameTitle;
  return c;
}

class ReportScreen : public FormBase {
  Q_OBJECT
 public:
  explicit ReportScreen(ScreenConfig cfg, QWidget* parent = nullptr);

  const ScreenConfig& config() const { return cfg_; }
  // The opening steps: the first expense type, today's date, the opening refresh. Called once
  // by whoever made the window, after it is built.
  void start();

  // "Sorgula" of the report frame; false when the refresh failed.
  bool query();
  // "Yazdır" of the report frame.
  void print();
  // "Sorgula" and "Yazdır" of the analysis frame.
  bool analyse();
  void printAnalysis();

  const Option* chosenOption() const;
  void choose(const QString& option);
  catalogue::NameSearch* search() const { return search_; }
  // The list and totals shown last.
  ListModel& list(int grid) { return *grids_[grid].model; }
  const QSqlRecord& totalsRow(int panel) const { return panels_[panel].row; }
  QTableView* grid(int i) const { return grids_[i].view; }
  QLabel* totalLabel(const QString& name) const;

  QDateEdit *DTPicker1 = nullptr, *DTPicker2 = nullptr, *DTPicker3 = nullptr, *DTPicker4 = nullptr;
  QLabel *Label4 = nullptr, *Label6 = nullptr;
  QAbstractButton *queryButton = nullptr, *printButton = nullptr;
  PictureButton *Command1 = nullptr, *Command4 = nullptr;
  QGroupBox* reportFrame = nullptr;

 protected:
  // Parameter rows a screen writes besides the option's (the region...).
  virtual QVector<ParamWrite> extraWrites(const Option&) { return {}; }
  // After a successful refresh of an option.
  virtual void refreshed(const Option&) {}
  // A screen's own opening steps, before the opening refresh.
  virtual void opening() {}
  // A click on an option button.
  virtual void optionClicked(const Option&) {}
  // Where a screen adds its own controls: under the report frame's options.
  QWidget* reportExtras() const { return reportExtras_; }
  QWidget* resultArea() const { return resultArea_; }
  QWidget* datesFrame() const { return datesFrame_; }
  // Runs one refresh; false after one message.
  bool run(const Query& q, const QVector<ParamWrite>& writes);
  // True while the opening steps run.
  bool starting() const { return starting_; }
  QHash<QString, QRadioButton*> optionButtons;

 private:
  // Where the keyboard rests when the screen opens, and again after a calendar's day.
  void restKeyboard();
  void restAfterCalendars();
  struct GridState {
    QTableView* view = nullptr;
    ListModel* model = nullptr;
  };
  struct PanelState {
    QWidget* frame = nullptr;
    QSqlRecord row;
    QVector<QLabel*> values;
  };
  void build();
  QGroupBox* buildReportFrame();
  QGroupBox* buildAnalysisFrame();
  void buildResults();
  void showResult(const Query& q);
  void handOff(int grid, const QModelIndex& index);
  void showChoice();

  ScreenConfig cfg_;
  QButtonGroup* group_ = nullptr;
  catalogue::NameSearch* search_ = nullptr;
  QWidget* reportExtras_ = nullptr;
  QWidget* datesFrame_ = nullptr;
  bool starting_ = false;
  QWidget* resultArea_ = nullptr;
  std::vector<GridState> grids_;
  std::vector<PanelState> panels_;
};

// Today's date as the screens write it.
QString todayIso();

}  // namespace reports
