#include "application.h"
#include "engine.h"
#include "mainform.h"
#include "terminationsignals.h"
#include "testscript.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    prepareEngine();
    QApplication app(argc, argv);
    setUpApplication(app);

    const ProgramDir dir = ProgramDir::ofApplication();
    TMainForm::Options options;
    options.dir = dir;
    options.profile = createEngineProfile(dir, &app);
    TMainForm mainForm(options);
    closeOnTerminationSignals(&mainForm);
    runTestScriptIfAsked(mainForm);
    mainForm.showMaximized();
    return app.exec();
}
