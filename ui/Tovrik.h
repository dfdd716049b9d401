// The main window: the picture grid, its controls and menu, and the commands that change the picture.
#pragma once

#include "GridPainter.h"

#include <QMainWindow>

#include <memory>

class CellPlaceGuide;
class ClientCanvas;
class DataLinesClipboard;
class LedPreview;
class PictureFiles;
class PictureHistory;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QStatusBar;
class QToolButton;
class TBitImage;
class TForm2;
class TForm3;
class TForm4;
struct DataOptions;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The windows created after this one, which the commands show and fill.
    void SetCompanionWindows(TForm2 *waitWindow, TForm3 *infoWindow, TForm4 *dataWindow);

    const TBitImage &Picture() const { return *BitImage; }
    PictureHistory &History() { return *history_; }
    PictureFiles &Files() { return *files_; }
    // The LED preview window, made on its first showing.
    LedPreview *LedPreviewWindow() { return ledPreview_.get(); }

    // Paints every column and replaces the whole output text on every refresh: the plain way,
    // kept as the reference that the quicker refresh is measured and checked against.
    void SetLiteralRefresh(bool literal);
    const ClientCanvas &Canvas() const { return *canvas_; }

signals:
    // The output window holds the text of the current picture and options.
    void DataUpdated();

public slots:
    void FormActivate();
    void FormPaint();
    void FormMouseMove(Qt::MouseButtons buttons, QPoint position);
    void FormMouseUp(Qt::MouseButton button, QPoint position);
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
    void ScrollBar1Change();
    void Beenden1Click();
    void Info1Click();
    void TextEinfuegen1Click();
    void LedVorschau1Click();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void FormDestroy();
    void CreateControls();
    void CreateShiftPad();
    void CreateMenu();
    void CreateFileMenu();
    void CreateEditMenu();
    void CreatePictureMenu();
    void CreateViewMenu();
    void UpdateData();
    void DrawGrid();
    // A step changed the picture: the width box, the scroll bar, the grid, the text and the title
    // follow it.
    void PictureChanged();
    void FollowWidth();
    void ShowTitle();
    DataOptions Options() const;
    // Marks the column that the output line (counted from 0) holds, scrolled into view.
    void MarkColumnOfLine(int line);
    void ClearColumnMark();
    // The LED preview, when open, follows the picture and the first visible column.
    void ShowOnLedPreview();
    bool ExitConfirmed();
    void GridMouse(int x, int y, bool draw, bool erase);
    void ShiftImage(int dx, int dy);
    int FirstVisibleColumn() const;
    void ShowWaitWindow();

    std::unique_ptr<TBitImage> BitImage;
    PictureHistory *history_ = nullptr;
    PictureFiles *files_ = nullptr;
    std::unique_ptr<DataLinesClipboard> dataLines_;
    std::unique_ptr<LedPreview> ledPreview_;
    std::unique_ptr<CellPlaceGuide> placeGuide_;
    bool exitConfirmed_ = false;
    GridPainter gridPainter_;
    ClientCanvas *canvas_ = nullptr;
    TForm2 *Form2 = nullptr;
    TForm3 *Form3 = nullptr;
    TForm4 *Form4 = nullptr;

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
};
