#include "CommunProduits/Affichage/base/KtFormeReference.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"

namespace {

// The form base answers whether it is modal from the same form state.
bool EstModale(const TCustomForm* AForme) {
    return AForme->FormState().Contient(fsModal);
}

bool Retenue(TCustomForm* AForme, const TCustomForm* AExclure) {
    return AForme && AForme != AExclure && AForme->Visible() && EstModale(AForme);
}

TCustomForm* FormeDuHandle(HWND AFenetre) {
    if (!Screen) return nullptr;
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* f = Screen->CustomForms(i);
        if (f->HandleAllocated() && f->Handle() == AFenetre) return f;
    }
    return nullptr;
}

// The last modal form met going up the stacking from the main form: the highest one.
TCustomForm* PlusHauteModale(TCustomForm* APrincipale, const TCustomForm* AExclure) {
    TCustomForm* retenue = nullptr;
    for (HWND h = APrincipale->Handle(); h; h = GetWindow(h, GW_HWNDPREV)) {
        TCustomForm* f = FormeDuHandle(h);
        if (Retenue(f, AExclure)) retenue = f;
    }
    return retenue ? retenue : APrincipale;
}

} // namespace

TCustomForm* TrouverFormeReference(TCustomForm* AExclure) {
    TCustomForm* principale = Application ? Application->MainForm() : nullptr;
    if (principale && principale->HandleAllocated()) return PlusHauteModale(principale, AExclure);
    TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
    if (Retenue(active, AExclure)) return active;
    if (principale && principale->Visible()) return principale;
    return nullptr;
}
