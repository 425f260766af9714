#include "app/ProgramData.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ProgramData Data;
    SetDefaults(Data);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("温度応力解析プログラム"));
    window.resize(1024, 720);
    window.show();
    return application.exec();
}
