#include "platform/vcl/Ecran.h"

#include "platform/rtl/TableHandles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Curseurs.h"
#include "platform/vcl/EcranFiches.h"
#include "platform/vcl/EcransVirtuels.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"

#include <algorithm>
#include <cstdint>
#include <memory>

KT_DEFINIR_CLASSE(TMonitor, TObject)
KT_DEFINIR_CLASSE(TScreen, TComponent)

TScreen* Screen = nullptr;

namespace {

// Monitor handles come from the platform's handle table. The screen owns its monitors and
// the table only names them: the screen frees their handles whenever it reads them again
// and before they go, so a live handle always names a live monitor.
using Moniteurs = plateforme::THandlesDe<TMonitor, plateforme::GenreHandle::Moniteur, HMONITOR>;

// Squared distance from the point to the rectangle (right and bottom excluded); 0 inside.
int64_t DistanceCarree(const TRect& ARect, const TPoint& APoint) {
    const int64_t dx = std::max<int64_t>(
        {int64_t(ARect.Left) - APoint.X, 0, int64_t(APoint.X) - (ARect.Right - 1)});
    const int64_t dy = std::max<int64_t>(
        {int64_t(ARect.Top) - APoint.Y, 0, int64_t(APoint.Y) - (ARect.Bottom - 1)});
    return dx * dx + dy * dy;
}

// Squared gap between two rectangles; 0 when they touch or overlap.
int64_t DistanceCarree(const TRect& A, const TRect& B) {
    const int64_t dx = std::max<int64_t>({int64_t(A.Left) - B.Right, int64_t(B.Left) - A.Right, 0});
    const int64_t dy = std::max<int64_t>({int64_t(A.Top) - B.Bottom, int64_t(B.Top) - A.Bottom, 0});
    return dx * dx + dy * dy;
}

int64_t AireCommune(const TRect& A, const TRect& B) {
    const int64_t largeur = int64_t(std::min(A.Right, B.Right)) - std::max(A.Left, B.Left);
    const int64_t hauteur = int64_t(std::min(A.Bottom, B.Bottom)) - std::max(A.Top, B.Top);
    return largeur > 0 && hauteur > 0 ? largeur * hauteur : 0;
}

} // namespace

// --- TScreen ------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner)
    : TComponent(AOwner), FMenuFont(new TFont), FHintFont(new TFont), FIconFont(new TFont) {
    if (!Screen) Screen = this;
    // A control that goes is no longer the active one.
    static const bool abonne = [] {
        plateforme::AbonnerDestructionControles([](TControl* AControle) {
            if (Screen && Screen->FActiveControl && Screen->FActiveControl == AControle)
                Screen->DefinirFocus(Screen->FActiveCustomForm, nullptr);
        });
        // The active form and control follow the focus unit's changes.
        Focus::AbonnerChangementFocus([](TWinControl* AFiche, TWinControl* AControle) {
            if (Screen) Screen->DefinirFocus(dynamic_cast<TCustomForm*>(AFiche), AControle);
        });
        return true;
    }();
    (void)abonne;
    // The system's fonts: the class library's Tahoma 8 at the screen's resolution.
    for (TFont* police : {FMenuFont.get(), FHintFont.get(), FIconFont.get()}) {
        police->SetPixelsPerInch(PixelsPerInch());
        police->SetSize(8);
    }
}

TScreen::~TScreen() {
    LibererHandlesMoniteurs();
    if (Screen == this) Screen = nullptr;
}

TCustomForm* TScreen::CustomForms(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= CustomFormCount()) return nullptr;
    return FCustomForms[size_t(AIndex)];
}

int32_t TScreen::FormCount() const {
    return int32_t(std::count_if(FCustomForms.begin(), FCustomForms.end(), [](TCustomForm* f) {
        return dynamic_cast<TForm*>(f) != nullptr;
    }));
}

TForm* TScreen::Forms(int32_t AIndex) const {
    for (TCustomForm* f : FCustomForms)
        if (auto* forme = dynamic_cast<TForm*>(f); forme && AIndex-- == 0) return forme;
    return nullptr;
}

TForm* TScreen::ActiveForm() const {
    return dynamic_cast<TForm*>(FActiveCustomForm);
}

void TScreen::AddForm(TCustomForm* AForm) {
    if (AForm && std::find(FCustomForms.begin(), FCustomForms.end(), AForm) == FCustomForms.end())
        FCustomForms.push_back(AForm);
}

void TScreen::RemoveForm(TCustomForm* AForm) {
    std::erase(FCustomForms, AForm);
    // A freed form is neither active nor holds the active control any more.
    if (FActiveCustomForm == AForm) DefinirFocus(nullptr, nullptr);
}

void TScreen::DefinirFocus(TCustomForm* AForm, TWinControl* AControl) {
    const bool formeChangee = FActiveCustomForm != AForm;
    const bool controleChange = FActiveControl != AControl;
    FActiveCustomForm = AForm;
    FActiveControl = AControl;
    // The control first: a form's change handler already sees the new control.
    if (controleChange && OnActiveControlChange) OnActiveControlChange(this);
    if (formeChangee && OnActiveFormChange) OnActiveFormChange(this);
}

TCursor TScreen::Cursor() const {
    return plateforme::CurseurEcran();
}

void TScreen::SetCursor(TCursor AValue) {
    plateforme::DefinirCurseurEcran(AValue);
}

HCURSOR TScreen::Cursors(TCursor AIndex) const {
    return plateforme::CurseurDuNumero(AIndex);
}

void TScreen::SetCursors(TCursor AIndex, HCURSOR AValue) {
    plateforme::DefinirCurseurDuNumero(AIndex, AValue);
}

void TScreen::LireMoniteurs() const {
    const int32_t nombre = plateforme::NombreEcrans();
    bool identiques = int32_t(FMonitors.size()) == nombre;
    for (int32_t i = 0; identiques && i < nombre; ++i) {
        const TMonitor& m = *FMonitors[size_t(i)];
        identiques = m.FBoundsRect == plateforme::LimitesEcran(i) &&
                     m.FWorkareaRect == plateforme::ZoneTravailEcran(i) &&
                     m.FPixelsPerInch == plateforme::PixelsParPouceEcran(i);
    }
    if (identiques) return;
    // The objects stay as long as the screen: a monitor kept by a caller is still valid,
    // only its values change. Its handle does not: one kept from before is refused.
    LibererHandlesMoniteurs();
    while (int32_t(FMonitors.size()) < nombre) {
        FMonitors.emplace_back(new TMonitor);
        FMonitors.back()->FMonitorNum = int32_t(FMonitors.size()) - 1;
    }
    for (int32_t i = 0; i < nombre; ++i) {
        TMonitor& m = *FMonitors[size_t(i)];
        m.FBoundsRect = plateforme::LimitesEcran(i);
        m.FWorkareaRect = plateforme::ZoneTravailEcran(i);
        m.FPixelsPerInch = plateforme::PixelsParPouceEcran(i);
        // The table does not own it: an empty owner aliasing the screen's monitor.
        m.FHandle = Moniteurs::Ajouter(std::shared_ptr<TMonitor>(std::shared_ptr<void>(), &m));
    }
    FNombreMoniteurs = nombre;
}

// The last first: the table serves the most recently freed slot first, so the monitors read
// again take their slots in their order.
void TScreen::LibererHandlesMoniteurs() const {
    for (auto m = FMonitors.rbegin(); m != FMonitors.rend(); ++m) {
        Moniteurs::Retirer((*m)->FHandle);
        (*m)->FHandle = nullptr;
    }
}

int32_t TScreen::MonitorCount() const {
    LireMoniteurs();
    return FNombreMoniteurs;
}

TMonitor* TScreen::Monitors(int32_t AIndex) const {
    LireMoniteurs();
    if (AIndex < 0 || AIndex >= FNombreMoniteurs) return nullptr;
    return FMonitors[size_t(AIndex)].get();
}

TMonitor* TScreen::PrimaryMonitor() const {
    return Monitors(0);
}

TMonitor* TScreen::MoniteurParDefaut(TMonitorDefaultTo ADefault, TMonitor* APlusProche) const {
    switch (ADefault) {
    case mdNearest:
        return APlusProche;
    case mdPrimary:
        return PrimaryMonitor();
    case mdNull:
        break;
    }
    return nullptr;
}

TMonitor* TScreen::MonitorFromPoint(const TPoint& APoint, TMonitorDefaultTo ADefault) const {
    LireMoniteurs();
    TMonitor* plusProche = nullptr;
    int64_t meilleure = INT64_MAX;
    for (int32_t i = 0; i < FNombreMoniteurs; ++i) {
        TMonitor* m = FMonitors[size_t(i)].get();
        const int64_t d = DistanceCarree(m->FBoundsRect, APoint);
        if (d == 0) return m;
        if (d < meilleure) {
            meilleure = d;
            plusProche = m;
        }
    }
    return MoniteurParDefaut(ADefault, plusProche);
}

TMonitor* TScreen::MonitorFromRect(const TRect& ARect, TMonitorDefaultTo ADefault) const {
    if (ARect.IsEmpty()) return MonitorFromPoint(ARect.TopLeft(), ADefault);
    LireMoniteurs();
    TMonitor* plusGrand = nullptr;
    int64_t aire = 0;
    TMonitor* plusProche = nullptr;
    int64_t distance = INT64_MAX;
    for (int32_t i = 0; i < FNombreMoniteurs; ++i) {
        TMonitor* m = FMonitors[size_t(i)].get();
        if (const int64_t a = AireCommune(m->FBoundsRect, ARect); a > aire) {
            aire = a;
            plusGrand = m;
        }
        if (const int64_t d = DistanceCarree(m->FBoundsRect, ARect); d < distance) {
            distance = d;
            plusProche = m;
        }
    }
    if (plusGrand) return plusGrand;
    return MoniteurParDefaut(ADefault, plusProche);
}

TMonitor* TScreen::MonitorFromWindow(HWND AHandle, TMonitorDefaultTo ADefault) const {
    TWinControl* controle = AHandle ? FindControl(AHandle) : nullptr;
    if (!controle) return ADefault == mdNull ? nullptr : PrimaryMonitor();
    TRect limites = controle->BoundsRect();
    if (TWinControl* parent = controle->Parent()) {
        const TPoint origine = parent->ClientToScreen(limites.TopLeft());
        limites = Bounds(origine.X, origine.Y, limites.Width(), limites.Height());
    }
    return MonitorFromRect(limites, ADefault);
}

TMonitor* TScreen::FindMonitor(HMONITOR AHandle) const {
    LireMoniteurs();
    TMonitor* m = Moniteurs::Trouver(AHandle).get();
    // Another screen's monitor is none of this one's.
    const bool deCetEcran = m && size_t(m->FMonitorNum) < FMonitors.size() &&
                            FMonitors[size_t(m->FMonitorNum)].get() == m;
    return deCetEcran ? m : nullptr;
}

int32_t TScreen::Width() const {
    TMonitor* m = PrimaryMonitor();
    return m ? m->Width() : 0;
}

int32_t TScreen::Height() const {
    TMonitor* m = PrimaryMonitor();
    return m ? m->Height() : 0;
}

TRect TScreen::WorkAreaRect() const {
    TMonitor* m = PrimaryMonitor();
    return m ? m->WorkareaRect() : TRect{};
}

int32_t TScreen::PixelsPerInch() const {
    TMonitor* m = PrimaryMonitor();
    return m ? m->PixelsPerInch() : 96;
}

TRect TScreen::DesktopRect() const {
    LireMoniteurs();
    if (FNombreMoniteurs == 0) return TRect{};
    TRect r = FMonitors[0]->FBoundsRect;
    for (int32_t i = 1; i < FNombreMoniteurs; ++i) {
        const TRect& b = FMonitors[size_t(i)]->FBoundsRect;
        r = TRect{std::min(r.Left, b.Left), std::min(r.Top, b.Top), std::max(r.Right, b.Right),
                  std::max(r.Bottom, b.Bottom)};
    }
    return r;
}

// --- the forms' side ----------------------------------------------------------------------

namespace plateforme {

void AjouterFicheEcran(TCustomForm* AFiche) {
    if (Screen) Screen->AddForm(AFiche);
}

void RetirerFicheEcran(TCustomForm* AFiche) {
    if (Screen) Screen->RemoveForm(AFiche);
}

TCustomForm* FicheActiveEcran() {
    return Screen ? Screen->ActiveCustomForm() : nullptr;
}

int32_t PixelsParPouceEcran() {
    return Screen ? Screen->PixelsPerInch() : 0;
}

TMonitor* MoniteurEcranDe(const TRect& ARect) {
    return Screen ? Screen->MonitorFromRect(ARect, mdNearest) : nullptr;
}

} // namespace plateforme
