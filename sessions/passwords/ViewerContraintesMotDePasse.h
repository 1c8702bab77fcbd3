#pragma once
// The rules a password must follow, shown as a small HTML table in a viewer: one row per
// rule, without marks at first, then, after a check, a green tick before each rule the
// password follows and a red cross before each it breaks.

#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Ensemble.h"

#include <cstdint>
#include <map>

// The rule lines, in display order.
enum TLigneAAfficher : uint8_t { Taille, Chiffre, Lettre, Special, MajMin, Login, NouveauMDP };
KT_INFOS_ENUMERATION(TLigneAAfficher, Taille, Chiffre, Lettre, Special, MajMin, Login, NouveauMDP)

// Bit 0: the rows carry their marks.
enum TypeAvecCoche : uint8_t { acAvecCoches };
KT_INFOS_ENUMERATION(TypeAvecCoche, acAvecCoches)
using TypeAvecCoches = Ensemble<TypeAvecCoche>;

namespace ViewerContraintesMotDePasse {

extern const TChaineRessource RS_LeMotDePasseDoit;   // "Le mot de passe doit :"
extern const TChaineRessource RS_ContrainteTaille_D; // "contenir au moins %d caractères"
extern const TChaineRessource RS_ContrainteChiffre;
extern const TChaineRessource RS_ContrainteLettre;
extern const TChaineRessource RS_ContrainteSpecial;
extern const TChaineRessource RS_ContrainteMajMin;
extern const TChaineRessource RS_ContrainteLogin;
extern const TChaineRessource RS_ContrainteNouveauMDP;
extern const TChaineRessource RS_DoublonLigne; // the duplicate error of the lines

// The lines shown: a line is shown when it is a key; the value says whether the password
// follows the rule.
class TLignesAAfficher {
public:
    // Raises EListError when the line is there already.
    void Ajouter(TLigneAAfficher ALigne, bool ASuivie);
    bool Contient(TLigneAAfficher ALigne) const { return FLignes.count(ALigne) != 0; }
    bool Suivie(TLigneAAfficher ALigne) const;
    size_t Count() const { return FLignes.size(); }

private:
    std::map<TLigneAAfficher, bool> FLignes;
};

// The HTML text of the lines (the Taille line formatted with the minimum length).
String HtmlContraintes(int32_t ATailleMinMotDePasse, const TLignesAAfficher& ALignes,
                       TypeAvecCoches AAvecCoches);

} // namespace ViewerContraintesMotDePasse

class TViewerContraintesMDP : public TKtHTMLViewer {
    KT_CLASSE(TViewerContraintesMDP, TKtHTMLViewer)
public:
    using TKtHTMLViewer::TKtHTMLViewer;
};

namespace ViewerContraintesMotDePasse {

// Sizes the viewer to its parent's width (at most 65535 pixels high) and gives it the text.
void AfficherContraintesMotDePasse(TViewerContraintesMDP* AViewer, int32_t ATailleMinMotDePasse,
                                   const TLignesAAfficher& ALignes, TypeAvecCoches AAvecCoches);

} // namespace ViewerContraintesMotDePasse
