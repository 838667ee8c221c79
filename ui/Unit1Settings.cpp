// The window as the user left it: its place and size, the bands of ControlBar1 and the text view's
// font, restored at start and saved when the program ends.

#include "Application.h"
#include "ServerListStore.h"
#include "Unit1.h"

namespace {

TSettingsFile SettingsFile() {
    return TSettingsFile::BesideList(TServerListStore::ForProgram(Application->ExeName()));
}

} // namespace

void TKelvaneForm::RestoreSettings() {
    RestoreSettings(SettingsFile());
}

void TKelvaneForm::RestoreSettings(const TSettingsFile& file) {
    if (const std::optional<TWindowSettings> settings = file.Load()) ApplySettings(*settings);
}

void TKelvaneForm::SaveSettings() const {
    SaveSettings(SettingsFile());
}

// Settings that cannot be written are no reason to keep the program from ending: the next start is
// then a first one.
void TKelvaneForm::SaveSettings(const TSettingsFile& file) const {
    try {
        file.Save(CurrentSettings());
    } catch (const Exception&) {
    }
}

// The bands go by their components' names.
TWindowSettings TKelvaneForm::CurrentSettings() const {
    const std::pair<const char*, const TControl*> names[] = {
        {"ToolBar1", ToolBar1}, {"ToolBar2", ToolBar2},   {"ToolBar3", ToolBar3},
        {"ToolBar4", ToolBar4}, {"InputData", InputData},
    };
    TWindowSettings settings;
    const TWindowPlacement placement = Placement();
    settings.Left = placement.Left;
    settings.Top = placement.Top;
    settings.ClientWidth = placement.ClientWidth;
    settings.ClientHeight = placement.ClientHeight;
    settings.Maximized = placement.Maximized;
    for (const TControlBar::TBandPlace& band : ControlBar1->BandPlaces())
        for (const auto& [name, control] : names)
            if (control == band.Control) settings.Bands.push_back({name, band.Row, band.Left});
    settings.ViewFont = Info->Font();
    return settings;
}

// Nothing changes unless the bands fit: every band of the bar once, by name, in rows from the
// first. A place off every screen gives way to the first start's.
bool TKelvaneForm::ApplySettings(const TWindowSettings& settings) {
    const std::pair<const char*, TControl*> names[] = {
        {"ToolBar1", ToolBar1}, {"ToolBar2", ToolBar2},   {"ToolBar3", ToolBar3},
        {"ToolBar4", ToolBar4}, {"InputData", InputData},
    };
    std::vector<TControlBar::TBandPlace> places;
    for (const TBandSetting& band : settings.Bands) {
        TControl* control = nullptr;
        for (const auto& [name, named] : names)
            if (band.Name == name) control = named;
        if (!control) return false;
        places.push_back({control, band.Row, band.Left});
    }
    if (!ControlBar1->SetBandPlaces(places)) return false;

    TWindowPlacement placement{settings.Left, settings.Top, settings.ClientWidth,
                               settings.ClientHeight, settings.Maximized};
    if (!OnAScreen(placement)) {
        const TWindowPlacement first = Placement();
        placement.Left = first.Left;
        placement.Top = first.Top;
    }
    SetPlacement(placement);
    Info->SetFont(settings.ViewFont);
    FD->Font = settings.ViewFont; // the dialog opens with the font the view shows
    return true;
}
