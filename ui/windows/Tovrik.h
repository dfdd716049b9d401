// The main window: it makes the document and its companion windows, shows the picture as a grid
// with its controls and menu, and wires every command to the document or the class that does it.
#pragma once

#include "document/PictureDocument.h"
#include "windows/ClipboardActions.h"
#include "windows/FileActions.h"
#include "windows/RecoveryJournal.h"
#include "windows/SessionEnd.h"
#include "windows/Tovrik_Form2.h"
#include "windows/Tovrik_dataForm.h"
#include "windows/Tovrik_info.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ClientCanvas;
class FrameStripWindow;
class GridView;
class ToolBox;
class UndoItems;
enum class ToolKind;
class LedPreview;
class LiveView;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QSessionManager;
class QSpinBox;
class QStatusBar;

// The ways the shift pad moves the content, as its arrows point.
enum class ShiftDirection { Up, Left, Down, Right, UpLeft, UpRight, DownRight, DownLeft };

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    const TBitImage &Picture() const { return document_.Picture(); }
    PictureDocument &Document() { return document_; }
    FileActions &Files() { return files_; }
    RecoveryJournal &Recovery() { return recovery_; }
    TForm2 &WaitWindow() { return Form2; }
    TForm3 &InfoWindow() { return Form3; }
    TForm4 &OutputWindow() { return Form4; }
    // The LED preview window and the frame strip's window, made when first asked for.
    LedPreview &LedPreviewWindow();
    FrameStripWindow &FrameStrip();
    const ClientCanvas &Canvas() const { return *canvas_; }
    GridView &Grid() { return *grid_; }
    ToolBox &Tools() { return *tools_; }

    // A sentence for the status bar, in place of the one shown or after it.
    void ShowNotice(const QString &notice);
    void AddNotice(const QString &notice);
    // The session is ending (a logout): the work goes to the recovery file at once, and where the
    // user may still be asked, the question of a close comes. Returns whether the session may end.
    // The answer holds for the closes that end the session, and for no later one.
    bool CommitSessionData(bool mayAsk);

    // Paints every column and replaces the whole output text on every refresh: the plain way,
    // kept as the reference that the quicker refresh is measured and checked against.
    void SetLiteralRefresh(bool literal);

signals:
    // The output window holds the text of the current picture and options.
    void DataUpdated();

public slots:
    void FormActivate();
    void FormPaint();
    void FormMouseMove(Qt::MouseButtons buttons, QPoint position, Qt::KeyboardModifiers modifiers = {});
    void FormMouseUp(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers = {});
    void CheckBox1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Button1Click();
    void BitBtn4Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpinEdit1Change(int value);
    // The height chosen in "Höhe:": every frame takes it, and the status bar says what went.
    void HeightBoxChange(int index);
    void ScrollBar1Change();
    void Beenden1Click();
    void Info1Click();
    void TextEinfuegen1Click();
    void LedVorschau1Click();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The tool bar stays: there is no menu to hide it.
    QMenu *createPopupMenu() override { return nullptr; }
    // The keys no control took: Escape, Return and the arrows for the selection and the drag.
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Wires the document's announcements to what shows them.
    void FormCreate();
    // Cuts those wires again before the members go.
    void FormDestroy();
    void CreateControls();
    void CreateShiftPad();
    void CreateMenu();
    void CreateFileMenu();
    void CreateEditMenu();
    void CreatePictureMenu();
    void CreateSequenceMenu();
    void CreateToolMenu();
    void CreateViewMenu();

    // The whole text anew, or the lines of the columns that changed in a frame.
    void UpdateData();
    void UpdateData(int frame, int first, int last);
    void ShowData(const std::function<void()> &writeText);
    void RefreshCellPlace();
    void DrawGrid();
    // The cells of some columns of a frame changed: the grid, the text, the title and the strip follow.
    void PictureChanged(int frame, int first, int last);
    // The size or the frames changed: everything follows, the size boxes and the scroll bar too.
    void WholeDocumentChanged();
    void CurrentFrameChanged();
    // The label "Bild k von N" and which frame steps can be taken.
    void ShowFrameState();
    void FollowWidth();
    void FollowHeight();
    void OptionsChanged();
    // The four boxes as the document's options stand.
    void ShowOptions();
    void ShowTitle();
    void TakeOptionsFromBoxes();
    void ShiftContent(ShiftDirection direction);
    void ShiftImage(int dx, int dy);
    // Marks the column that the output line (counted from 0) holds, scrolled into view.
    void MarkColumnOfLine(int line);
    void ClearColumnMark();
    void ExitWithConfirmation();
    bool ExitConfirmed();
    void ShowInfo();
    void InsertText();
    void ShowLedPreview();
    void ShowFrameStrip(bool shown);
    // The strip shows the frame (-1: every frame) anew.
    void RefreshStrip(int frame);
    void AskForDuration();
    // "Anzeige einrichten…": the test pattern, the view the user sees, the boxes set to match.
    void SetUpDisplay();
    // The pointer is over a cell: its place goes to the status bar and the output.
    void ShowHover(QPoint cell);
    void ShowTool(ToolKind kind);
    // The selection's commands are there while a selection is.
    void ShowSelectionState();
    int FirstVisibleColumn() const;

    // The document, with its picture BitImage, is made first and goes last; the companion windows
    // follow in the order the program starts them.
    PictureDocument document_;
    RecoveryJournal recovery_;
    TForm2 Form2;
    TForm3 Form3;
    TForm4 Form4;
    FileActions files_;
    ClipboardActions clipboard_;
    std::unique_ptr<LedPreview> ledPreview_;
    std::unique_ptr<FrameStripWindow> frameStrip_;
    std::unique_ptr<LiveView> liveView_;
    bool exitConfirmed_ = false;
    SessionEnd sessionEnd_;
    QString recoveryNotice_;

    // Children of this window, made by the constructor.
    ClientCanvas *canvas_ = nullptr;
    GridView *grid_ = nullptr;
    std::unique_ptr<ToolBox> tools_;
    QScrollBar *ScrollBar1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QFrame *Panel1 = nullptr;
    QSpinBox *SpinEdit2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QLabel *Label1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *positionPanel_ = nullptr;
    QLabel *placePanel_ = nullptr;
    QLabel *noticePanel_ = nullptr;
    QLabel *frameLabel_ = nullptr;
    QLabel *heightLabel_ = nullptr;
    QComboBox *heightBox_ = nullptr;
    QString heightNotice_; // what the last height change dropped, while the status bar shows it
    QLabel *toolPanel_ = nullptr;
    std::array<QAction *, 8> toolItems_{};
    // Enabled with a selection: copy, cut, delete.
    std::vector<QAction *> selectionItems_;
    UndoItems *undoItems_ = nullptr;
    QAction *newFrameItem_ = nullptr;
    QAction *duplicateItem_ = nullptr;
    QAction *removeItem_ = nullptr;
    QAction *nextItem_ = nullptr;
    QAction *previousItem_ = nullptr;
    QAction *forwardItem_ = nullptr;
    QAction *backwardItem_ = nullptr;
    QAction *stripItem_ = nullptr;
    QAction *onionItem_ = nullptr;
};
