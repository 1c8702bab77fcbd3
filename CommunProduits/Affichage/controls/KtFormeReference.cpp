#include "CommunProduits/Affichage/controls/KtFormeReference.h"

#include "CommunProduits/Affichage/base/I_KtForm.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"

namespace {

bool EstModale(TCustomForm* AForme) {
    if (IKtForm* forme = I_KtForm::KtFormDe(AForme)) return forme->EstModale();
    return AForme->FormState().Contient(fsModal);
}

bool Retenue(TCustomForm* AForme, TCustomForm* AExclure) {
    return AForme && AForme != AExclure && AForme->Visible() && EstModale(AForme);
}

// Our windows keep no z-order of their own: the active form is the highest when it is
// retained (a modal loop activates its form), else the one shown modal last is taken as the
// last retained in creation order.
TCustomForm* ModaleLaPlusHaute(TCustomForm* AExclure) {
    if (!Screen) return nullptr;
    TCustomForm* active = Screen->ActiveCustomForm();
    TCustomForm* retenue = nullptr;
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* f = Screen->CustomForms(i);
        if (!Retenue(f, AExclure)) continue;
        if (f == active) return f;
        retenue = f;
    }
    return retenue;
}

} // namespace

TCustomForm* TrouverFormeReference(TCustomForm* AExclure) {
    TCustomForm* principale = Application ? Application->MainForm() : nullptr;
    if (principale && principale->WidgetAllocated()) {
        TCustomForm* modale = ModaleLaPlusHaute(AExclure);
        return modale ? modale : principale;
    }
    TCustomForm* active = Screen ? Screen->ActiveCustomForm() : nullptr;
    if (active && active != AExclure && active->Visible() && active->FormState().Contient(fsModal))
        return active;
    if (principale && principale->Visible()) return principale;
    return nullptr;
}
