#include "CommunProduits/Affichage/controls/KtEditPassword.h"

#include "foundation/system/OffuscationMemoire.h"

KT_DEFINIR_CLASSE(TKtEditPassword, TKtEdit)

TKtEditPassword::TKtEditPassword(TComponent* AOwner) : TKtEdit(AOwner) {
    SetPasswordChar(FCaractereMasque);
}

void TKtEditPassword::DefinirCaractereMasque(Char AC) {
    if (AC == FCaractereMasque) return;
    FCaractereMasque = AC;
    SetPasswordChar(AC);
}

TypeMotDePasseOffusque TKtEditPassword::MotDePasseOffusque() const {
    // Not through Affecter, which trims: a password is kept as typed.
    TypeMotDePasseOffusque r;
    r.ValeurOffusquee = OffuscationMemoire::OffusquerChaine(Text());
    r.ModeComparaison = TypeMotDePasseOffusque::ModeParDefaut();
    return r;
}

void TKtEditPassword::AffecterMotDePasse(const TypeMotDePasseOffusque& AMotDePasse) {
    String clair = AMotDePasse.EnClair();
    SetText(clair);
    OffuscationMemoire::Effacer(clair);
}

void TKtEditPassword::EffacerMotDePasse() {
    OffuscationMemoire::Effacer(FText);
    SetText(String());
}
