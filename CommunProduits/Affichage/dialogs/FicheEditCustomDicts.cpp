#include "CommunProduits/Affichage/dialogs/FicheEditCustomDicts.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "application/I_MessageSimple.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/BoiteSaisie.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFormEditCustomDicts, TKtSkinForm)

namespace FicheEditCustomDicts {
KT_CHAINE_RESSOURCE(RS_Caption, u"Edition des dictionnaires personnalisés du système");
KT_CHAINE_RESSOURCE(RS_ListeDictionnaires, u"Liste des dictionnaires installés");
KT_CHAINE_RESSOURCE(RS_Ajouter, u"Ajouter...");
KT_CHAINE_RESSOURCE(RS_Modifier, u"Modifier");
KT_CHAINE_RESSOURCE(RS_Supprimer, u"Supprimer");
KT_CHAINE_RESSOURCE(RS_Valider, u"&Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"&Annuler");
KT_CHAINE_RESSOURCE(RS_ParDefaut, u"(par défaut)");
KT_CHAINE_RESSOURCE(RS_TitreAjouterMot, u"Ajouter un mot dans le dictionnaire personnalisé");
KT_CHAINE_RESSOURCE(RS_TitreModifierMot, u"Modifier le mot du dictionnaire personnalisé");
KT_CHAINE_RESSOURCE(RS_Mot, u"Mot");
KT_CHAINE_RESSOURCE(RS_AucunDictionnaire, u"Il n'y a pas de dictionnaires recensés");
KT_CHAINE_RESSOURCE(RS_AucunCorrecteur, u"Il n'y a pas de correcteur orthographique chargé");
} // namespace FicheEditCustomDicts

namespace {

using namespace FicheEditCustomDicts;

TKtButton* BoutonCommande(TFormEditCustomDicts& AFiche, const Char* ANom, int32_t ATop) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelCmd, ANom, alTop);
    b->SetAlignWithMargins(true);
    b->Margins()->SetBounds(5, 0, 0, 4);
    b->SetBounds(5, ATop, 133, 22);
    return b;
}

TKtButton* BoutonFin(TFormEditCustomDicts& AFiche, const Char* ANom, int32_t ALeft) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBtns, ANom, alRight);
    b->SetAlignWithMargins(true);
    b->Margins()->SetBounds(6, 2, 0, 0);
    b->SetBounds(ALeft, 2, 69, 22);
    return b;
}

// Its design at 96 dpi.
void RessourceFicheEditCustomDicts(TFormEditCustomDicts& AFiche) {
    OuvrirFiche(AFiche, {.Resizeable = true,
                         .ClientSize = TSize{484, 221},
                         .MinSize = TSize{500, 260},
                         .Padding = TRect{5, 5, 5, 5},
                         .Position = poOwnerFormCenter});
    AFiche.DisableAlign();
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.KtSkinFormCreate(S); };
    AFiche.OnKeyUp = [&AFiche](TObject* S, uint16_t& K, TShiftState Sh) {
        AFiche.FormKeyUp(S, K, Sh);
    };

    AFiche.PanelObject =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelObject", alTop);
    AFiche.PanelObject->SetHeight(22);
    AFiche.LblDictNames =
        plateforme::EnfantFiche<TKtLabel>(AFiche, AFiche.PanelObject, u"LblDictNames", alLeft);
    AFiche.LblDictNames->Constraints()->SetMinWidth(100);
    AFiche.LblDictNames->SetLayout(tlCenter);
    AFiche.LblDictNames->SetAlignWithMargins(true);
    AFiche.LblDictNames->Margins()->SetBounds(0, 0, 6, 0);
    AFiche.CBDictNames =
        plateforme::EnfantFiche<TKtComboBox>(AFiche, AFiche.PanelObject, u"CBDictNames", alClient);
    AFiche.CBDictNames->SetStyle(csDropDownList);
    AFiche.CBDictNames->OnChange = [&AFiche](TObject* S) { AFiche.CBDictNamesChange(S); };

    AFiche.PanelBtns =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelBtns", alBottom);
    AFiche.PanelBtns->SetHeight(24);
    AFiche.PanelCmd = plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelCmd", alRight);
    AFiche.PanelCmd->SetWidth(138);

    AFiche.LBWords = plateforme::EnfantFiche<TKtListBox>(AFiche, &AFiche, u"LBWords", alClient);
    AFiche.LBWords->SetAlignWithMargins(true);
    AFiche.LBWords->Margins()->SetBounds(0, 5, 0, 5);
    AFiche.LBWords->SetMultiSelect(true);
    AFiche.LBWords->SetItemHeight(14);
    AFiche.LBWords->IntegralHeight = true;
    AFiche.LBWords->OnClick = [&AFiche](TObject* S) { AFiche.LBWordsClick(S); };

    // Top-aligned buttons keep the order of their tops.
    AFiche.PanelCmd->DisableAlign();
    AFiche.BtnAdd = BoutonCommande(AFiche, u"BtnAdd", 5);
    AFiche.BtnAdd->OnClick = [&AFiche](TObject* S) { AFiche.BtnAddClick(S); };
    AFiche.BtnMod = BoutonCommande(AFiche, u"BtnMod", 31);
    AFiche.BtnMod->OnClick = [&AFiche](TObject* S) { AFiche.BtnModClick(S); };
    AFiche.BtnDel = BoutonCommande(AFiche, u"BtnDel", 57);
    AFiche.BtnDel->OnClick = [&AFiche](TObject* S) { AFiche.BtnDelClick(S); };
    AFiche.PanelCmd->EnableAlign();

    // Right-aligned buttons keep the order of their lefts: "Valider" right-most.
    AFiche.PanelBtns->DisableAlign();
    AFiche.BtnCancel = BoutonFin(AFiche, u"BtnCancel", 340);
    AFiche.BtnCancel->SetCancel(true);
    AFiche.BtnCancel->SetModalResult(mrCancel);
    AFiche.BtnOK = BoutonFin(AFiche, u"BtnOK", 415);
    AFiche.BtnOK->SetDefault(true);
    AFiche.BtnOK->OnClick = [&AFiche](TObject* S) { AFiche.BtnOKClick(S); };
    AFiche.PanelBtns->EnableAlign();
    AFiche.EnableAlign();
}

// A word must stay one line of the file.
bool MotValide(const String& AMot) {
    return !AMot.empty() && AMot.find_first_of(u"\r\n") == String::npos;
}

} // namespace

KT_RESSOURCE_FICHE(TFormEditCustomDicts, RessourceFicheEditCustomDicts)

TFormEditCustomDicts::TFormEditCustomDicts(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

void TFormEditCustomDicts::KtSkinFormCreate(TObject* /*Sender*/) {
    SetCaption(RS_Caption);
    LblDictNames->SetCaption(RS_ListeDictionnaires);
    BtnAdd->SetCaption(RS_Ajouter);
    BtnMod->SetCaption(RS_Modifier);
    BtnDel->SetCaption(RS_Supprimer);
    BtnOK->SetCaption(RS_Valider);
    BtnCancel->SetCaption(RS_Annuler);
    RemplirDictionnaires();
    if (CBDictNames->Items()->Count() == 0) {
        MettreAJourBoutons();
        return;
    }
    if (CBDictNames->ItemIndex() < 0) CBDictNames->SetItemIndex(0);
    CBDictNamesChange(CBDictNames);
}

void TFormEditCustomDicts::RemplirDictionnaires() {
    Ref<IKorvaSpellChecker> correcteur;
    const TListeFileDicObj* liste = nullptr;
    String langueCourante;
    if (TSpellKorva::TryGet(correcteur)) {
        // The files may have changed since they were read, by the checker or another window.
        correcteur->Recharger(1);
        if (!correcteur->GetDictionnaires(liste) || !liste || liste->empty()) {
            I_MessageSimple::MessageSansTitre(RS_AucunDictionnaire);
            liste = nullptr;
        }
        langueCourante = correcteur->GetNomLangueAffiche();
    } else {
        I_MessageSimple::MessageSansTitre(RS_AucunCorrecteur);
    }

    FDictionnairesListes.clear();
    TStrings* lignes = CBDictNames->Items();
    lignes->BeginUpdate();
    lignes->Clear();
    CBDictNames->SetItemIndex(-1);
    int32_t choisie = -1;
    if (liste) {
        for (const auto& langue : *liste) {
            if (!langue->DicIsPresent()) continue;
            String ligne = langue->DictLangName;
            if (langue->Default) ligne += u" " + RS_ParDefaut.Texte();
            lignes->Add(ligne);
            FDictionnairesListes.push_back(langue.get());
            if (langue->UIName == langueCourante) choisie = lignes->Count() - 1;
        }
    }
    lignes->EndUpdate();
    if (choisie >= 0) CBDictNames->SetItemIndex(choisie);
}

void TFormEditCustomDicts::CBDictNamesChange(TObject* /*Sender*/) {
    const int32_t ligne = CBDictNames->ItemIndex();
    if (ligne < 0 || ligne >= static_cast<int32_t>(FDictionnairesListes.size())) {
        FDictionnaireEdite = nullptr;
        LBWords->Clear();
    } else {
        FDictionnaireEdite = FDictionnairesListes[static_cast<size_t>(ligne)];
        LBWords->Items()->Assign(FDictionnaireEdite->FileLines.get());
    }
    MettreAJourBoutons();
}

void TFormEditCustomDicts::LBWordsClick(TObject* /*Sender*/) {
    MettreAJourBoutons();
}

void TFormEditCustomDicts::MettreAJourBoutons() {
    const int32_t selection = LBWords->SelCount();
    BtnAdd->SetEnabled(FDictionnaireEdite != nullptr);
    BtnMod->SetEnabled(selection == 1);
    BtnDel->SetEnabled(selection >= 1);
    const bool actif = LBWords->Count() > 0;
    LBWords->SetEnabled(actif);
    LBWords->SetColor(KtJeuxCouleurs::CouleurFondSaisie(!actif));
}

void TFormEditCustomDicts::SelectionnerSeul(int32_t AIndex) {
    LBWords->ClearSelection();
    LBWords->SetSelected(AIndex, true);
    LBWords->SetItemIndex(AIndex);
}

void TFormEditCustomDicts::BtnAddClick(TObject* /*Sender*/) {
    if (!FDictionnaireEdite) return;
    const String mot(Trim(InputBox(RS_TitreAjouterMot, RS_Mot, String())));
    TStringList& lignes = *FDictionnaireEdite->FileLines;
    if (!MotValide(mot) || lignes.IndexOf(mot) >= 0) return;
    lignes.Add(mot);
    LBWords->Items()->Add(mot);
    FDictionnaireEdite->Modified = true;
    // The list may have been disabled while empty: enabled first, so that it takes the focus.
    MettreAJourBoutons();
    SelectionnerSeul(LBWords->Count() - 1);
    LBWords->DonnerFocusSiPossible();
    MettreAJourBoutons();
}

void TFormEditCustomDicts::BtnModClick(TObject* /*Sender*/) {
    if (!FDictionnaireEdite) return;
    int32_t n = 0;
    while (n < LBWords->Count() && !LBWords->Selected(n))
        ++n;
    if (n >= LBWords->Count()) return;
    TStringList& lignes = *FDictionnaireEdite->FileLines;
    const String ancien = LBWords->Items()->Strings(n);
    const String mot(Trim(InputBox(RS_TitreModifierMot, RS_Mot, ancien)));
    // Compared without case: a change of case alone is refused.
    if (!MotValide(mot) || mot == ancien || lignes.IndexOf(mot) >= 0) return;
    LBWords->ClearSelection();
    lignes.SetStrings(n, mot);
    LBWords->Items()->SetStrings(n, mot);
    SelectionnerSeul(n);
    FDictionnaireEdite->Modified = true;
    MettreAJourBoutons();
}

void TFormEditCustomDicts::BtnDelClick(TObject* /*Sender*/) {
    if (!FDictionnaireEdite) return;
    int32_t premier = -1;
    for (int32_t i = LBWords->Count() - 1; i >= 0; --i) {
        if (!LBWords->Selected(i)) continue;
        FDictionnaireEdite->FileLines->Delete(i);
        LBWords->Items()->Delete(i);
        FDictionnaireEdite->Modified = true;
        premier = i;
    }
    if (premier >= 0 && premier < LBWords->Count()) SelectionnerSeul(premier);
    MettreAJourBoutons();
}

void TFormEditCustomDicts::FormKeyUp(TObject* /*Sender*/, uint16_t& Key, TShiftState Shift) {
    if (Key == VK_INSERT) {
        if (BtnAdd->Enabled()) BtnAddClick(BtnAdd);
    } else if (Key == VK_DELETE) {
        if (BtnDel->Enabled()) BtnDelClick(BtnDel);
    } else if (Key == VK_F2) {
        if (BtnMod->Enabled()) BtnModClick(BtnMod);
    } else if (Key == u'A' && Shift.Contient(ssCtrl)) {
        LBWords->SelectAll();
        MettreAJourBoutons();
    }
}

void TFormEditCustomDicts::BtnOKClick(TObject* /*Sender*/) {
    for (TFileDicObj* dico : FDictionnairesListes) {
        if (!dico->Modified) continue;
        TStringList& lignes = *dico->FileLines;
        const bool enTete = !dico->DicFileHeaderLangID.empty();
        if (enTete) lignes.Insert(0, dico->DicFileHeaderLangID);
        try {
            dico->SaveDic();
        } catch (...) {
            // The words stay as shown, without the header, so that a second try writes it once.
            if (enTete) lignes.Delete(0);
            throw;
        }
        if (enTete) lignes.Delete(0);
        dico->Modified = false;
    }
    SetModalResult(mrOk);
}
