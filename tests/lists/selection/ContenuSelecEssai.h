#pragma once
// A scripted provider for the selection-list tests: a test sets its lines, texts, check
// states, permissions and the outcome of validation (raising included), and reads back the
// calls it received, in order. What a test does not set keeps the base class's default.

#include "lists/selection/ContenuSelec.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace essais {

class TContenuSelecEssai : public TContenuSelec {
    KT_CLASSE(TContenuSelecEssai, TContenuSelec)
public:
    TContenuSelecEssai();

    // What Remplir answers.
    int32_t NombreLignes = 0;
    // Added by Remplir to the frame's chosen and unchecked sets.
    TypeLignesSelec ChoixRemplir, DecochesRemplir;
    // Remplir answers failure (True).
    bool RemplirEchoue = false;
    // Remplir raises an Exception with this message (after recording the call).
    std::optional<String> RemplirLeve;

    // Valider's answer, or an Exception with this message.
    bool ValidationAcceptee = true;
    std::optional<String> ValidationLeve;
    // What the last Valider received.
    TypeLignesSelec ChoixValides, DecochesValides;

    // Texts by (column, line); titles by (column, title row). Empty when not set.
    std::map<std::pair<int32_t, int32_t>, String> Textes;
    std::map<std::pair<int32_t, int32_t>, String> Titres;
    // Provider check states by line; cEtatDecoche when not set.
    std::map<int32_t, TypeEtatCoche> EtatsCoche;
    // Lines without a check box (-1: no general check), locked checks, lines that cannot be
    // selected (EstSelectionnable False), cumul lines.
    std::set<int32_t> SansCoche, CochesVerrouillees, NonSelectionnables, LignesCumul;
    // AutoriserSelection's change of EstSelectionnable's answer, by line.
    std::map<int32_t, bool> AutorisationsSelection;
    // A toggle of the key applies to all these lines (the key included or not, as given).
    std::map<int32_t, TypeLignesSelec> NumerosLies;
    // Pairs (a, b) for which AutoriserCoSelection answers False; with CocheUnique every pair.
    std::set<std::pair<int32_t, int32_t>> CoSelectionsRefusees;
    bool CocheUnique = false;
    // Read-only cells by (column, line); column -1 stands for the whole line.
    std::set<std::pair<int32_t, int32_t>> LectureSeule;
    bool ToutLectureSeule = false;
    // Answers that replace the default when set.
    std::optional<bool> Validable;
    std::optional<bool> SuppressionAutorisee;
    String MessageSuppression;
    bool SuppressionConfirmee = false;
    // Arrays CompleterSelection / VerifierSelection add; their answer is true when not empty.
    TypeLignesSelec ChoixCompletes, DecochesCompletes;
    TypeLignesSelec ChoixVerifies, DecochesVerifies;
    // Row height by line; the default otherwise.
    std::map<int32_t, int32_t> Hauteurs;

    // The requests. Editer's answers in order (then EditionAcceptee), and the line it gives
    // back by column; an Exception raised by the edit of this column.
    std::vector<bool> ReponsesEdition;
    bool EditionAcceptee = true;
    std::map<int32_t, int32_t> LignesEditees;
    std::optional<int32_t> EditionLeveColonne;
    // GererExceptionRequete swallows the exception.
    bool ExceptionGeree = false;
    // SurEditionLigne's answers at the start and at the end.
    bool EditionLigneDebut = true, EditionLigneFin = true;
    // ValidationParDoubleClic's answer when set.
    std::optional<bool> ParDoubleClic;
    // Deplacer's answer (-1: nothing moved) and the lines AccepterDepot refuses to reach.
    int32_t ReponseDeplacer = -1;
    std::set<int32_t> DepotsRefuses;
    // ChercherLigne's answer (-2: the frame searches) and the lines it may not stop on.
    int32_t ReponseRecherche = -2;
    std::set<int32_t> NonRecherchables;
    // Supprimer raises an Exception with this message (after recording the call).
    std::optional<String> SupprimerLeve;
    // Each AppliquerEtatCoche received, as "AppliquerEtatCoche(<state>,{lines})".
    std::vector<std::string> EtatsAppliques;

    // Every call received, in order: the operation's name, then its main arguments in
    // parentheses, e.g. "Remplir(False)", "Trier(nil,0,-1)", "GetEtatCoche(3)".
    std::vector<std::string> Appels;
    // The calls whose operation is one of ANoms, in order.
    std::vector<std::string> AppelsDe(const std::set<std::string>& ANoms) const;
    // The names of the calls, without arguments.
    std::vector<std::string> NomsAppels() const;
    void ViderAppels() { Appels.clear(); }
    // The frame every call after attachment received (null when Trier got none).
    TListeSelec* DernierCadre = nullptr;
    // Lines given to Supprimer, SignalerSuppressionImpossible and AvantDecochage.
    TypeLignesSelec Supprimees, SignaleesNonSupprimables, AvantDecochages;

    Ref<IInterfaceurListe> GetInterfaceur() override;
    void AvantChangementRegroupement(TListeSelec* AListe) override;
    void ApresChangementRegroupement(TListeSelec* AListe) override;
    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                 int32_t& ANombre, bool AConserver) override;
    bool EstLigneCumul(TListeSelec* AListe, int32_t ALigne) override;
    void SurAffectation(TListeSelec* AListe) override;
    void AutoriserSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                            bool& AAutorise) override;
    bool EstSelectionnable(TListeSelec* AListe, int32_t ALigne, int32_t AColonne) override;
    bool CompleterSelection(TListeSelec* AListe, bool AAjout, bool AParClic,
                            TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches) override;
    TypeLignesSelec GetNumerosLies(int32_t ALigne) override;
    void ApresConstruction(TListeSelec* AListe) override;
    bool VerifierSelection(TListeSelec* AListe, TypeLignesSelec& AChoix,
                           TypeLignesSelec& ADecoches) override;
    TypeEtatCoche GetEtatCoche(TListeSelec* AListe, int32_t ALigne) override;
    bool EstLigneAvecCoche(int32_t ALigne) override;
    void AvantDecochage(TListeSelec* AListe, int32_t ALigne) override;
    void SurChangementSelection(TListeSelec* AListe) override;
    void SignalerSuppressionImpossible(TListeSelec* AListe,
                                       const TypeLignesSelec& ALignes) override;
    bool ConfirmerSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    void Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes,
                              String& AMessage) override;
    void Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2) override;
    bool AutoriserCoSelection(TListeSelec* AListe, int32_t ALigneA, int32_t ALigneB) override;
    String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    String GetTexteTitre(TListeSelec* AListe, int32_t AColonne, TypeLigneTitre ATitre) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool EstCocheVerrouillee(int32_t ALigne) override;
    int32_t GetHauteurLigne(TListeSelec* AListe, int32_t ALigne) override;
    bool EstValidableContenu(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                             const TypeLignesSelec& ADecoches) override;
    void SurDefilement(TListeSelec* AListe) override;
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                int32_t& ALigne) override;
    bool SurEditionLigne(TListeSelec* AListe, TypeEtatValidation AEtat, int32_t& ALigne) override;
    void SurFinRequete(TListeSelec* AListe, TypeEtatValidation AEtat) override;
    bool GererExceptionRequete(uint8_t AGenre, Exception& E) override;
    bool ValidationParDoubleClic(TListeSelec* AListe) override;
    void SurToucheEnfoncee(TListeSelec* AListe, uint16_t& AKey, TShiftState AShift) override;
    void SurClicCellule(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, TShiftState AShift,
                        const TPoint& APoint) override;
    void SurClicTitre(TListeSelec* AListe, TypeLigneTitre ATitre, int32_t AColonne,
                      const TPoint& APoint) override;
    void AppliquerEtatCoche(TListeSelec* AListe, uint8_t AEtat,
                            const TypeLignesSelec& ALignes) override;
    int32_t Deplacer(TListeSelec* AListe, TypeCoordListeSelec AOrigine,
                     TypeCoordListeSelec ADestination) override;
    bool AccepterDepot(TListeSelec* AListe, TypeCoordListeSelec AOrigine,
                       TypeCoordListeSelec ADestination, bool AEchange) override;
    int32_t ChercherLigne(TListeSelec* AListe, const String& ATexte) override;
    bool EstLigneRecherchable(TListeSelec* AListe, int32_t ALigne) override;
    void SurLigneTrouvee(TListeSelec* AListe, int32_t ALigne) override;
    void GetGenreSelectionCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                  TypeCellSelectKind& AGenre) override;

private:
    void Noter(TListeSelec* AListe, std::string AAppel);
};

// Writes lines as "{1,2,3}" for the call log and test messages.
std::string TexteLignes(const TypeLignesSelec& ALignes);

} // namespace essais
