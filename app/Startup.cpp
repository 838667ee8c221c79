#include "Startup.h"

#include "Application.h"
#include "Images.h"
#include "Unit1.h"
#include "Unit2.h"

#include <memory>

int RunKelvane(TApplication& app) {
    std::unique_ptr<TKelvaneForm> mainForm;
    std::unique_ptr<TAboutForm> aboutForm;
    app.SetIcon(IconPicture);
    app.Guard([&] {
        mainForm = std::make_unique<TKelvaneForm>();
        KelvaneForm = mainForm.get();
        mainForm->LoadHistoryLater(); // read after the first paint, or at its first use
        mainForm->RestoreSettings();  // the window as the user left it, if it was left at all
        // Version data that cannot be read stops the start here, before any window shows; the
        // hidden About window that shows it is made once the main window has been painted.
        TAboutForm::ReadVersionData();
        AboutForm.MakeLater([&] {
            aboutForm = std::make_unique<TAboutForm>();
            AboutForm = aboutForm.get();
        });
        app.AfterFirstPaint([&] { mainForm->LoadPendingHistory(); });
        app.AfterFirstPaint([] { AboutForm.Make(); });
        app.Run();
        mainForm->SaveSettings();
    });
    AboutForm = nullptr;
    KelvaneForm = nullptr;
    return 0;
}
