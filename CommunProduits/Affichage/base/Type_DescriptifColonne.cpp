/*
 * Builds column descriptors, groups them under a parent column and sorts them. CreateSurcol starts
 * a parent from its first subcolumn, and AjouterSouscolonne merges each further one into it.
 * Subcolumns are stored as copies, so later changes to an original do not reach the parent.
 */
#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"

#include "platform/rtl/Format.h"

#include <algorithm>
#include <tuple>

namespace {

String Joindre(const String& AGauche, const String& ADroite) {
    return Format(u"%s / %s", {AGauche, ADroite});
}

} // namespace

TypeDescriptifColonne TypeDescriptifColonne::Create(const String& ANom, const String& ALibelleCourt,
                                                    const String& ALibelleLong, const String& AHint,
                                                    bool AVisible, bool AToujoursVisible,
                                                    bool AFixe, int32_t ARang,
                                                    int32_t AIndexSurcolonne) {
    TypeDescriptifColonne d;
    d.Nom = ANom;
    d.LibelleCourt = ALibelleCourt;
    d.LibelleLong = ALibelleLong;
    d.Hint = AHint;
    d.Visible = AVisible;
    d.ToujoursVisible = AToujoursVisible;
    d.Fixe = AFixe;
    d.Rang = ARang;
    d.IndexSurcolonne = AIndexSurcolonne;
    d.InfoTessFont.Empty();
    return d;
}

TypeDescriptifColonne
TypeDescriptifColonne::CreateSurcol(const String& ALibelle,
                                    const TypeDescriptifColonne& APremiereSouscolonne) {
    const TypeDescriptifColonne& s = APremiereSouscolonne;
    TypeDescriptifColonne d;
    // Named after the group index: index 3 gives "Surcol_3".
    d.Nom = Format(u"Surcol_%d", {s.IndexSurcolonne});
    d.LibelleCourt = ALibelle;
    d.LibelleLong = ALibelle;
    d.Hint = s.Hint;
    d.Visible = s.Visible;
    d.ToujoursVisible = s.ToujoursVisible;
    d.Fixe = s.Fixe;
    d.Cumulable = s.Cumulable;
    d.Cumulee = s.Cumulee;
    d.Rang = s.Rang;
    d.IndexSurcolonne = s.IndexSurcolonne;
    d.InfoTessFont.Empty();
    d.Souscolonnes.push_back(s);
    return d;
}

void TypeDescriptifColonne::AjouterSouscolonne(const TypeDescriptifColonne& ASouscolonne) {
    const TypeDescriptifColonne& s = ASouscolonne;
    // Only a parent flagged EstAutogen has its name and labels built from its subcolumns: "A",
    // then "B", then "C" gives "A / B / C". Otherwise they stay as they were set.
    if (EstAutogen) {
        Nom = Joindre(Nom, s.Nom);
        LibelleCourt = Joindre(LibelleCourt, s.LibelleCourt);
        LibelleLong = Joindre(LibelleLong, s.LibelleLong);
    }
    Hint = Joindre(Hint, s.Hint);
    // Each flag becomes true as soon as one subcolumn has it and never goes back to false here.
    // Rang and IndexSurcolonne are left untouched.
    Visible = Visible || s.Visible;
    ToujoursVisible = ToujoursVisible || s.ToujoursVisible;
    Fixe = Fixe || s.Fixe;
    Cumulable = Cumulable || s.Cumulable;
    Cumulee = Cumulee || s.Cumulee;
    Souscolonnes.push_back(s);
}

void TUtilitaireDescriptifColonne::Trier(std::span<TypeDescriptifColonne> ADescriptifs) {
    if (ADescriptifs.size() < 2) return;
    // Visible first: the key is "not visible", which sorts false before true.
    std::sort(ADescriptifs.begin(), ADescriptifs.end(),
              [](const TypeDescriptifColonne& A, const TypeDescriptifColonne& B) {
                  // Right-fixed columns go last whatever their rank, and visibility only separates
                  // equal ranks. std::sort is not stable, so columns equal on all three keys may
                  // come out in either order.
                  return std::make_tuple(A.FixedRight, A.Rang, !A.Visible) <
                         std::make_tuple(B.FixedRight, B.Rang, !B.Visible);
              });
}
