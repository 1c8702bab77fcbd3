/*
 * Answers a selection list's provider calls from public fields that a test fills beforehand, and
 * keeps a text log of what was asked. An override typically appends its name and arguments to
 * Appels, then looks up the scripted answer, and falls back to the base class or a fixed value
 * when none was set. Logging comes before a scripted raise or early return, so a call that fails
 * still appears in the log. Calls that carry a frame pass through Noter, which also remembers that
 * frame, while calls without one write to Appels directly and leave DernierCadre alone. The texts
 * are compared character for character by the tests, so their format is part of the contract.
 */
#include "tests/lists/selection/ContenuSelecEssai.h"

#include "platform/rtl/Exceptions.h"

namespace essais {

KT_DEFINIR_CLASSE(TContenuSelecEssai, TContenuSelec)

namespace {

// Capitalised because the expected log texts, such as "Remplir(True)", are compared exactly.
const char* Booleen(bool AValeur) {
    return AValeur ? "True" : "False";
}

// Joins the numbers with commas and no spaces, so {4, -1} gives "4,-1" and an empty list gives an
// empty text.
std::string Entiers(std::initializer_list<int32_t> AValeurs) {
    std::string texte;
    for (const int32_t v : AValeurs) {
        // A number writes at least one character, so an empty text can only mean that the first
        // value is still to come.
        if (!texte.empty()) texte += ',';
        texte += std::to_string(v);
    }
    return texte;
}

// Appends after what the destination already holds, without sorting or removing duplicates: {0}
// plus {2} gives {0,2}. The two arguments must be different objects, since a container's own range
// may not be inserted into itself.
void Ajouter(TypeLignesSelec& ADestination, const TypeLignesSelec& AAjout) {
    ADestination.insert(ADestination.end(), AAjout.begin(), AAjout.end());
}

} // namespace

std::string TexteLignes(const TypeLignesSelec& ALignes) {
    std::string texte = "{";
    for (size_t i = 0; i < ALignes.size(); ++i) {
        // The text already starts with a brace, so the index, not emptiness, tells the first line
        // apart; no lines at all gives "{}".
        if (i) texte += ',';
        texte += std::to_string(ALignes[i]);
    }
    return texte + "}";
}

TContenuSelecEssai::TContenuSelecEssai() : TContenuSelec(false) {}

// Compares the part before the first parenthesis and returns the full texts, repeats included. An
// entry without arguments, such as "SurAffectation", has no parenthesis: find gives npos and
// substr then keeps the whole text.
std::vector<std::string> TContenuSelecEssai::AppelsDe(const std::set<std::string>& ANoms) const {
    std::vector<std::string> appels;
    for (const std::string& appel : Appels)
        if (ANoms.count(appel.substr(0, appel.find('(')))) appels.push_back(appel);
    return appels;
}

// Cuts each entry at its first parenthesis, so "Valider({1},{})" becomes "Valider". Repeated calls
// stay repeated, which lets a test check order and number together.
std::vector<std::string> TContenuSelecEssai::NomsAppels() const {
    std::vector<std::string> noms;
    for (const std::string& appel : Appels)
        noms.push_back(appel.substr(0, appel.find('(')));
    return noms;
}

// Replaces DernierCadre even with null, so it reflects the latest call that carried a frame
// parameter. The pointer is stored without being read, which allows a test to pass an address that
// is no real frame.
void TContenuSelecEssai::Noter(TListeSelec* AListe, std::string AAppel) {
    DernierCadre = AListe;
    Appels.push_back(std::move(AAppel));
}

Ref<IInterfaceurListe> TContenuSelecEssai::GetInterfaceur() {
    // There is no frame parameter here, so the log is written directly and DernierCadre keeps its
    // earlier value.
    Appels.push_back("GetInterfaceur");
    return TContenuSelec::GetInterfaceur();
}

void TContenuSelecEssai::AvantChangementRegroupement(TListeSelec* AListe) {
    Noter(AListe, "AvantChangementRegroupement");
}

void TContenuSelecEssai::ApresChangementRegroupement(TListeSelec* AListe) {
    Noter(AListe, "ApresChangementRegroupement");
}

bool TContenuSelecEssai::Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                                 const TypeLignesSelec& ADecoches) {
    Noter(AListe, "Valider(" + TexteLignes(AChoix) + "," + TexteLignes(ADecoches) + ")");
    // Both sets are copied before the possible raise, so a test can still read what a failing
    // validation received.
    ChoixValides = AChoix;
    DecochesValides = ADecoches;
    // A message set here wins over ValidationAcceptee, which is then not consulted.
    if (ValidationLeve) throw Exception(*ValidationLeve);
    return ValidationAcceptee;
}

// The outcomes are tried in order: raise, then failure (true), then success (false). The first two
// leave ANombre and both sets as the caller gave them.
bool TContenuSelecEssai::Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix,
                                 TypeLignesSelec& ADecoches, int32_t& ANombre, bool AConserver) {
    Noter(AListe, std::string("Remplir(") + Booleen(AConserver) + ")");
    if (RemplirLeve) throw Exception(*RemplirLeve);
    if (RemplirEchoue) return true;
    ANombre = NombreLignes;
    // The scripted lines are added to the caller's sets rather than replacing them: {0} with
    // ChoixRemplir {2} comes back as {0,2}.
    Ajouter(AChoix, ChoixRemplir);
    Ajouter(ADecoches, DecochesRemplir);
    return false;
}

bool TContenuSelecEssai::EstLigneCumul(TListeSelec* AListe, int32_t ALigne) {
    Noter(AListe, "EstLigneCumul(" + Entiers({ALigne}) + ")");
    return LignesCumul.count(ALigne) > 0;
}

void TContenuSelecEssai::SurAffectation(TListeSelec* AListe) {
    Noter(AListe, "SurAffectation");
}

void TContenuSelecEssai::AutoriserSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                                            bool& AAutorise) {
    Noter(AListe, "AutoriserSelection(" + Entiers({ALigne, AColonne}) + ")");
    // The base class answers first and a scripted entry for the line then overrides it in either
    // direction. Reversing the two steps would give the base class the last word. The column plays
    // no part in the lookup.
    TContenuSelec::AutoriserSelection(AListe, ALigne, AColonne, AAutorise);
    const auto autorisation = AutorisationsSelection.find(ALigne);
    if (autorisation != AutorisationsSelection.end()) AAutorise = autorisation->second;
}

bool TContenuSelecEssai::EstSelectionnable(TListeSelec* AListe, int32_t ALigne, int32_t AColonne) {
    Noter(AListe, "EstSelectionnable(" + Entiers({ALigne, AColonne}) + ")");
    // The set lists exceptions, so an empty set makes every line selectable; the column is logged
    // but does not count.
    return NonSelectionnables.count(ALigne) == 0;
}

bool TContenuSelecEssai::CompleterSelection(TListeSelec* AListe, bool AAjout, bool AParClic,
                                            TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches) {
    Noter(AListe,
          std::string("CompleterSelection(") + Booleen(AAjout) + "," + Booleen(AParClic) + ")");
    // One non-empty array is enough for a true answer. With ChoixCompletes {5} and
    // DecochesCompletes empty, AChoix gains 5, ADecoches stays as it was and the caller is told of
    // a change.
    if (ChoixCompletes.empty() && DecochesCompletes.empty()) return false;
    Ajouter(AChoix, ChoixCompletes);
    Ajouter(ADecoches, DecochesCompletes);
    return true;
}

TypeLignesSelec TContenuSelecEssai::GetNumerosLies(int32_t ALigne) {
    Appels.push_back("GetNumerosLies(" + Entiers({ALigne}) + ")");
    const auto lies = NumerosLies.find(ALigne);
    // The presence of the key decides, not the content: a line scripted with an empty list answers
    // with that empty list instead of the base class's.
    return lies != NumerosLies.end() ? lies->second : TContenuSelec::GetNumerosLies(ALigne);
}

void TContenuSelecEssai::ApresConstruction(TListeSelec* AListe) {
    Noter(AListe, "ApresConstruction");
}

// Follows the same convention as CompleterSelection but reads its own pair of arrays, so a test
// can script the two steps separately.
bool TContenuSelecEssai::VerifierSelection(TListeSelec* AListe, TypeLignesSelec& AChoix,
                                           TypeLignesSelec& ADecoches) {
    Noter(AListe, "VerifierSelection");
    if (ChoixVerifies.empty() && DecochesVerifies.empty()) return false;
    Ajouter(AChoix, ChoixVerifies);
    Ajouter(ADecoches, DecochesVerifies);
    return true;
}

TypeEtatCoche TContenuSelecEssai::GetEtatCoche(TListeSelec* AListe, int32_t ALigne) {
    Noter(AListe, "GetEtatCoche(" + Entiers({ALigne}) + ")");
    // A lookup with find leaves the map as the test set it, whereas operator[] would insert an
    // entry for each line asked about.
    const auto etat = EtatsCoche.find(ALigne);
    return etat != EtatsCoche.end() ? etat->second : cEtatDecoche;
}

bool TContenuSelecEssai::EstLigneAvecCoche(int32_t ALigne) {
    Appels.push_back("EstLigneAvecCoche(" + Entiers({ALigne}) + ")");
    return SansCoche.count(ALigne) == 0;
}

void TContenuSelecEssai::AvantDecochage(TListeSelec* AListe, int32_t ALigne) {
    Noter(AListe, "AvantDecochage(" + Entiers({ALigne}) + ")");
    // Adds to the list on each call, unlike Supprimees and SignaleesNonSupprimables, which hold
    // just the latest call's lines.
    AvantDecochages.push_back(ALigne);
}

void TContenuSelecEssai::SurChangementSelection(TListeSelec* AListe) {
    Noter(AListe, "SurChangementSelection");
}

void TContenuSelecEssai::SignalerSuppressionImpossible(TListeSelec* AListe,
                                                       const TypeLignesSelec& ALignes) {
    // No message box in the tests: the lines are kept instead.
    Noter(AListe, "SignalerSuppressionImpossible(" + TexteLignes(ALignes) + ")");
    SignaleesNonSupprimables = ALignes;
}

bool TContenuSelecEssai::ConfirmerSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes) {
    Noter(AListe, "ConfirmerSuppression(" + TexteLignes(ALignes) + ")");
    return SuppressionConfirmee;
}

void TContenuSelecEssai::Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) {
    Noter(AListe, "Supprimer(" + TexteLignes(ALignes) + ")");
    // Stored before the possible raise, so the requested lines can be read even when the deletion
    // fails.
    Supprimees = ALignes;
    if (SupprimerLeve) throw Exception(*SupprimerLeve);
}

bool TContenuSelecEssai::AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes,
                                              String& AMessage) {
    Noter(AListe, "AutoriserSuppression(" + TexteLignes(ALignes) + ")");
    // The base class is asked even when a scripted answer will replace its own, so the questions
    // it puts to this provider would be logged in both cases.
    const bool autorisee = TContenuSelec::AutoriserSuppression(AListe, ALignes, AMessage);
    // This tests whether an answer was set, not its value: a scripted false goes on to the lines
    // below and refuses with MessageSuppression.
    if (!SuppressionAutorisee) return autorisee;
    AMessage = MessageSuppression;
    return *SuppressionAutorisee;
}

void TContenuSelecEssai::Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2) {
    // Whether a frame was given is part of the text, because a sort may come without one: a null
    // frame with columns 1 and -1 is logged as "Trier(nil,1,-1)".
    Noter(AListe, std::string("Trier(") + (AListe ? "cadre," : "nil,") +
                      Entiers({AColonne1, AColonne2}) + ")");
}

bool TContenuSelecEssai::AutoriserCoSelection(TListeSelec* AListe, int32_t ALigneA,
                                              int32_t ALigneB) {
    Noter(AListe, "AutoriserCoSelection(" + Entiers({ALigneA, ALigneB}) + ")");
    // Pairs are matched in the order given, so refusing (1,2) does not refuse (2,1); a test that
    // needs both must list both.
    return !CocheUnique && CoSelectionsRefusees.count({ALigneA, ALigneB}) == 0;
}

String TContenuSelecEssai::GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) {
    Noter(AListe, "GetTexteCellule(" + Entiers({AColonne, ALigne}) + ")");
    // The key is (column, line), the order of the parameters. The selection calls above log the
    // line first, so take care when writing expected texts.
    const auto texte = Textes.find({AColonne, ALigne});
    return texte != Textes.end() ? texte->second : String();
}

String TContenuSelecEssai::GetTexteTitre(TListeSelec* AListe, int32_t AColonne,
                                         TypeLigneTitre ATitre) {
    Noter(AListe, "GetTexteTitre(" + Entiers({AColonne, ATitre}) + ")");
    // Titles have their own map, so an entry for a title row cannot be mistaken for a cell text
    // under the same numbers.
    const auto titre = Titres.find({AColonne, ATitre});
    return titre != Titres.end() ? titre->second : String();
}

bool TContenuSelecEssai::EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) {
    Noter(AListe, "EstLectureSeule(" + Entiers({AColonne, ALigne}) + ")");
    return ToutLectureSeule || LectureSeule.count({AColonne, ALigne}) > 0 ||
           LectureSeule.count({-1, ALigne}) > 0;
}

bool TContenuSelecEssai::EstCocheVerrouillee(int32_t ALigne) {
    Appels.push_back("EstCocheVerrouillee(" + Entiers({ALigne}) + ")");
    return CochesVerrouillees.count(ALigne) > 0;
}

int32_t TContenuSelecEssai::GetHauteurLigne(TListeSelec* AListe, int32_t ALigne) {
    Noter(AListe, "GetHauteurLigne(" + Entiers({ALigne}) + ")");
    const auto hauteur = Hauteurs.find(ALigne);
    // A scripted height of 0 is returned as it is, because the key's presence decides.
    return hauteur != Hauteurs.end() ? hauteur->second
                                     : TContenuSelec::GetHauteurLigne(AListe, ALigne);
}

bool TContenuSelecEssai::EstValidableContenu(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                                             const TypeLignesSelec& ADecoches) {
    Noter(AListe,
          "EstValidableContenu(" + TexteLignes(AChoix) + "," + TexteLignes(ADecoches) + ")");
    // Dereferencing gives the scripted value, so a set false replaces the default just as a set
    // true does.
    return Validable ? *Validable : TContenuSelec::EstValidableContenu(AListe, AChoix, ADecoches);
}

void TContenuSelecEssai::SurDefilement(TListeSelec* AListe) {
    Noter(AListe, "SurDefilement");
}

bool TContenuSelecEssai::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                                int32_t& ALigne) {
    // Logged before ALigne can be changed below, so the text shows the line the caller asked for.
    Noter(AListe, "Editer(" + Entiers({int32_t(AMode), AColonne, ALigne}) + ")");
    // The raise comes before the queue is touched, so a raising edit uses up no scripted answer.
    if (EditionLeveColonne && *EditionLeveColonne == AColonne)
        throw Exception(u"édition impossible");
    // Queued answers go first, then this one repeats: with {false, true} queued and
    // EditionAcceptee true, successive edits answer false, true, true, true.
    bool r = EditionAcceptee;
    if (!ReponsesEdition.empty()) {
        // front() on a vector of bool returns a proxy to a bit; assigning it to r takes the value
        // before erase shifts the remaining bits.
        r = ReponsesEdition.front();
        ReponsesEdition.erase(ReponsesEdition.begin());
    }
    const auto l = LignesEditees.find(AColonne);
    // The replacement line is given whatever the answer, so a refused edit can also change ALigne.
    if (l != LignesEditees.end()) ALigne = l->second;
    return r;
}

bool TContenuSelecEssai::SurEditionLigne(TListeSelec* AListe, TypeEtatValidation AEtat,
                                         int32_t& ALigne) {
    Noter(AListe, "SurEditionLigne(" + Entiers({int32_t(AEtat), ALigne}) + ")");
    // Any state other than cValidationDebut gets the end answer; ALigne is logged but not changed.
    return AEtat == cValidationDebut ? EditionLigneDebut : EditionLigneFin;
}

void TContenuSelecEssai::SurFinRequete(TListeSelec* AListe, TypeEtatValidation AEtat) {
    Noter(AListe, "SurFinRequete(" + Entiers({int32_t(AEtat)}) + ")");
}

bool TContenuSelecEssai::GererExceptionRequete(uint8_t AGenre, Exception& /*E*/) {
    // Just the kind is logged; the exception itself is neither read nor kept.
    Appels.push_back("GererExceptionRequete(" + Entiers({int32_t(AGenre)}) + ")");
    return ExceptionGeree;
}

bool TContenuSelecEssai::ValidationParDoubleClic(TListeSelec* AListe) {
    Noter(AListe, "ValidationParDoubleClic");
    return ParDoubleClic ? *ParDoubleClic : TContenuSelec::ValidationParDoubleClic(AListe);
}

void TContenuSelecEssai::SurToucheEnfoncee(TListeSelec* AListe, uint16_t& AKey,
                                           TShiftState /*AShift*/) {
    // AKey is a reference that could be modified, but it is left as received, so the caller goes
    // on with the same key.
    Noter(AListe, "SurToucheEnfoncee(" + Entiers({int32_t(AKey)}) + ")");
}

void TContenuSelecEssai::SurClicCellule(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                                        TShiftState /*AShift*/, const TPoint& /*APoint*/) {
    // The line comes before the column here, the reverse of GetTexteCellule's text.
    Noter(AListe, "SurClicCellule(" + Entiers({ALigne, AColonne}) + ")");
}

void TContenuSelecEssai::SurClicTitre(TListeSelec* AListe, TypeLigneTitre ATitre, int32_t AColonne,
                                      const TPoint& /*APoint*/) {
    Noter(AListe, "SurClicTitre(" + Entiers({ATitre, AColonne}) + ")");
}

void TContenuSelecEssai::AppliquerEtatCoche(TListeSelec* AListe, uint8_t AEtat,
                                            const TypeLignesSelec& ALignes) {
    // Kept apart from the call log, which tests of the default read whole.
    EtatsAppliques.push_back("AppliquerEtatCoche(" + Entiers({int32_t(AEtat)}) + "," +
                             TexteLignes(ALignes) + ")");
    // The base class still does the work, and the questions it asks about the lines land in
    // Appels, apart from this call's own record.
    TContenuSelec::AppliquerEtatCoche(AListe, AEtat, ALignes);
}

int32_t TContenuSelecEssai::Deplacer(TListeSelec* AListe, TypeCoordListeSelec AOrigine,
                                     TypeCoordListeSelec ADestination) {
    // Origin then destination, each as column and row. Nothing is moved: the test's fixed answer
    // is all the caller gets.
    Noter(AListe,
          "Deplacer(" +
              Entiers({AOrigine.Colonne, AOrigine.Rang, ADestination.Colonne, ADestination.Rang}) +
              ")");
    return ReponseDeplacer;
}

bool TContenuSelecEssai::AccepterDepot(TListeSelec* AListe, TypeCoordListeSelec AOrigine,
                                       TypeCoordListeSelec ADestination, bool /*AEchange*/) {
    Noter(AListe, "AccepterDepot(" + Entiers({AOrigine.Rang, ADestination.Rang}) + ")");
    // The destination's row alone decides; the origin's row is just logged, and the columns and
    // exchange flag are ignored.
    return DepotsRefuses.count(ADestination.Rang) == 0;
}

int32_t TContenuSelecEssai::ChercherLigne(TListeSelec* AListe, const String& /*ATexte*/) {
    // The text sought is not part of the entry, so the log shows that a search was asked but not
    // for what.
    Noter(AListe, "ChercherLigne");
    return ReponseRecherche;
}

bool TContenuSelecEssai::EstLigneRecherchable(TListeSelec* /*AListe*/, int32_t ALigne) {
    // Answers without logging, so a search that tries many lines adds no entry for each of them.
    return NonRecherchables.count(ALigne) == 0;
}

void TContenuSelecEssai::SurLigneTrouvee(TListeSelec* AListe, int32_t ALigne) {
    Noter(AListe, "SurLigneTrouvee(" + Entiers({ALigne}) + ")");
}

void TContenuSelecEssai::GetGenreSelectionCellule(TListeSelec* AListe, int32_t AColonne,
                                                  int32_t ALigne, TypeCellSelectKind& AGenre) {
    Noter(AListe, "GetGenreSelectionCellule(" + Entiers({AColonne, ALigne}) + ")");
    TContenuSelec::GetGenreSelectionCellule(AListe, AColonne, ALigne, AGenre);
}

} // namespace essais
