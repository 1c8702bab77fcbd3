#include "application/UtilAffichageListeActions.h"

#include "platform/rtl/Conversions.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"

#include <map>

KT_DEFINIR_CLASSE(THackedAction, TCustomAction)

THackedAction::THackedAction(TComponent* AOwner) : TCustomAction(AOwner) {}

bool THackedAction::Update() {
    const bool resultat = TCustomAction::Update();
    if (!FMenuItem) return resultat;
    bool visible = false;
    for (int32_t i = 0; i < FMenuItem->Count(); ++i) {
        TMenuItem* enfant = FMenuItem->Items(i);
        enfant->InitiateAction();
        visible = visible || (enfant->Visible && !enfant->IsLine());
    }
    if (visible != Visible()) SetVisible(visible);
    return true;
}

namespace {

using TCorrespondanceImages = std::map<int32_t, int32_t>;

int32_t Remapper(const TCorrespondanceImages& ACorrespondance, int32_t AIndice) {
    if (ACorrespondance.empty() || AIndice < 0) return AIndice;
    const auto it = ACorrespondance.find(AIndice);
    return it == ACorrespondance.end() ? -1 : it->second;
}

TUtilAffichageListeActions::TypeInfoCategorie LireNiveau(std::u16string_view ATexte) {
    TUtilAffichageListeActions::TypeInfoCategorie info{String(ATexte), -1};
    const size_t ouvrant = ATexte.rfind(u'<');
    if (ATexte.empty() || ATexte.back() != u'>' || ouvrant == std::u16string_view::npos)
        return info;
    info.FTitre = String(ATexte.substr(0, ouvrant));
    if (!TryStrToInt(ATexte.substr(ouvrant + 1, ATexte.size() - ouvrant - 2), info.FIndiceImage))
        info.FIndiceImage = -1;
    return info;
}

// The pictures of the list copied under the parent; the map of the new numbers when they
// were appended to a list the parent already had.
TCorrespondanceImages CopierImages(TCustomActionList* AListe, TMenuItem* APere) {
    TCorrespondanceImages correspondance;
    TCustomImageList* source = AListe->Images;
    if (!source) return correspondance;
    if (!APere->SubMenuImages) {
        auto* copie = Creer<TImageList>(APere);
        copie->Assign(source);
        APere->SubMenuImages = copie;
        return correspondance;
    }
    for (int32_t k = 0; k < source->Count(); ++k) {
        TBitmap image;
        correspondance[k] =
            source->GetBitmap(k, &image) ? APere->SubMenuImages->Add(&image, nullptr) : -1;
    }
    return correspondance;
}

struct TConstruction {
    TCustomActionList* Liste;
    TMenuItem* Pere;
    TCorrespondanceImages Correspondance;
    int32_t Curseur;
    std::vector<THackedAction*> Categories;

    TMenuItem* CreerCategorie(TMenuItem* ACourant,
                              const TUtilAffichageListeActions::TypeInfoCategorie& ANiveau) {
        auto* item = Creer<TMenuItem>(ACourant);
        auto* action = Creer<THackedAction>(Liste);
        action->SetCaption(ANiveau.FTitre);
        action->SetImageIndex(Remapper(Correspondance, ANiveau.FIndiceImage));
        action->FMenuItem = item;
        item->SetAction(action);
        action->Update();
        if (Curseur >= ACourant->Count() - 1)
            ACourant->Add(item);
        else
            ACourant->Insert(Curseur, item);
        Categories.push_back(action);
        return item;
    }

    TMenuItem* ItemCategorie(const TCustomAction* AAction) {
        TMenuItem* courant = Pere;
        for (const auto& niveau : TUtilAffichageListeActions::LireCategorie(AAction->Category)) {
            TMenuItem* trouve = courant->Find(niveau.FTitre);
            courant = trouve ? trouve : CreerCategorie(courant, niveau);
            Curseur = courant->Count();
        }
        return courant;
    }
};

} // namespace

std::vector<TUtilAffichageListeActions::TypeInfoCategorie>
TUtilAffichageListeActions::LireCategorie(const String& ACategorie) {
    std::vector<TypeInfoCategorie> niveaux;
    const std::u16string_view texte(ACategorie);
    size_t debut = texte.find(u'/');
    while (debut != std::u16string_view::npos) {
        const size_t fin = texte.find(u'/', debut + 1);
        const size_t longueur = fin == std::u16string_view::npos ? fin : fin - debut - 1;
        niveaux.push_back(LireNiveau(texte.substr(debut + 1, longueur)));
        debut = fin;
    }
    return niveaux;
}

void TUtilAffichageListeActions::AjouterListeImage(TCustomImageList* AListeImages,
                                                   TMenuItem* AMenuPere) {
    if (AListeImages && AMenuPere && !AMenuPere->SubMenuImages)
        AMenuPere->SubMenuImages = AListeImages;
}

int32_t TUtilAffichageListeActions::ConstruireMenu(TCustomActionList* AListeActions,
                                                   TMenuItem* AMenuPere, bool AAvecSeparateur) {
    if (!AListeActions || !AMenuPere || AListeActions->ActionCount() == 0) return 0;
    TConstruction c{AListeActions, AMenuPere, {}, AMenuPere->Count() - 1, {}};
    int32_t nombre = 0;
    if (AMenuPere->Count() == 0 && AMenuPere->SubMenuImages) {
        TCustomImageList* ancienne = AMenuPere->SubMenuImages;
        AMenuPere->SubMenuImages = nullptr;
        if (ancienne->Owner() == AMenuPere) ancienne->Free();
    }
    c.Correspondance = CopierImages(AListeActions, AMenuPere);
    if (AAvecSeparateur && AMenuPere->Count() > 0 &&
        !AMenuPere->Items(AMenuPere->Count() - 1)->IsLine()) {
        AMenuPere->Add(NewLine());
        ++c.Curseur;
        ++nombre;
    }
    TComponent* proprietaire = AMenuPere->GetParentMenu();
    if (!proprietaire) proprietaire = AMenuPere;
    TMenuItem* categoriePrecedente = AMenuPere;
    for (int32_t k = 0; k < AListeActions->ActionCount(); ++k) {
        TCustomAction* action = AListeActions->Actions(k);
        auto* item = Creer<TMenuItem>(proprietaire);
        item->SetAction(action);
        item->Tag = action->Tag;
        if (item->ImageIndex >= 0) item->ImageIndex = Remapper(c.Correspondance, item->ImageIndex);
        action->Update();
        // The levels below move their own cursor; the parent's is kept here.
        const int32_t curseur = c.Curseur;
        TMenuItem* categorie = c.ItemCategorie(action);
        c.Curseur = curseur;
        if (categorie != AMenuPere && categorie != categoriePrecedente) {
            ++c.Curseur;
            ++nombre;
        }
        categoriePrecedente = categorie;
        categorie->Add(item);
        if (categorie == AMenuPere) {
            ++c.Curseur;
            ++nombre;
        }
    }
    for (auto it = c.Categories.rbegin(); it != c.Categories.rend(); ++it)
        (*it)->Update();
    return nombre;
}
