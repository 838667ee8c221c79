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
        mainForm->LoadHistory();
        mainForm->RestoreSettings(); // the window as the user left it, if it was left at all
        aboutForm = std::make_unique<TAboutForm>(); // hidden until the About command
        AboutForm = aboutForm.get();
        app.Run();
        mainForm->SaveSettings();
    });
    AboutForm = nullptr;
    KelvaneForm = nullptr;
    return 0;
}
