/*
 * Translates a policy into rows of the rules viewer, once before any password is judged and again
 * after each check. Both methods build a fresh set of lines from the same options and hand it to
 * AfficherContraintesMotDePasse, which replaces the viewer's text. The second method first runs
 * the inherited check and turns its error indications into marks.
 */
#include "sessions/passwords/UtilitaireMotDePasseFrame.h"

#include "platform/rtl/Objets.h"
#include "sessions/passwords/ViewerContraintesMotDePasse.h"

using ViewerContraintesMotDePasse::TLignesAAfficher;

TViewerContraintesMDP* TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(
    TWinControl* AParent, int32_t ATailleMinMotDePasse,
    TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse, bool AChaineInterditesPresente,
    bool AInterdireMDPIdentique) {
    auto* viewer = Creer<TViewerContraintesMDP>(AParent);
    // Must precede the display call below, which takes the viewer's width from its parent.
    viewer->SetParent(AParent);
    const TypeOptionsGenerationMotDePasse& o = AOptionsGenerationMotDePasse;
    // Each line may be added once only, as a duplicate raises. The order of the calls does not
    // matter, because the rows are written in enumeration order.
    TLignesAAfficher lignes;
    // The false values are never seen here: without acAvecCoches the rows ignore them.
    if (ATailleMinMotDePasse > 0) lignes.Ajouter(Taille, false);
    if (o.Contient(OGMDP_AvecAuMoinsUnChiffre)) lignes.Ajouter(Chiffre, false);
    if (o.Contient(OGMDP_AvecAuMoinsUneLettre)) lignes.Ajouter(Lettre, false);
    if (o.Contient(OGMDP_AvecAuMoinsUnCaractereSpecial)) lignes.Ajouter(Special, false);
    if (o.Contient(OGMDP_AvecMelangeMinusculeMajuscule)) lignes.Ajouter(MajMin, false);
    if (AChaineInterditesPresente) lignes.Ajouter(Login, false);
    if (AInterdireMDPIdentique) lignes.Ajouter(NouveauMDP, false);
    ViewerContraintesMotDePasse::AfficherContraintesMotDePasse(viewer, ATailleMinMotDePasse, lignes,
                                                               {});
    return viewer;
}

bool TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(
    int32_t ATailleMinMotDePasse, TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
    const String& AMotDePasse, const std::vector<String>& AChainesInterdites,
    bool AInterdireMDPIdentique, bool AMotDePasseIdentique, TViewerContraintesMDP* AFrame) {
    TypesPwdChar manquants;
    bool tropCourt = false, repetitions = false, chaines = false;
    // The indications name what is broken, whereas a line records what is followed, hence the
    // negations below.
    const bool accepte = VerifContrainte(
        ATailleMinMotDePasse, AOptionsGenerationMotDePasse, AMotDePasse, AChainesInterdites,
        AInterdireMDPIdentique, AMotDePasseIdentique, manquants, tropCourt, repetitions, chaines);
    const TypeOptionsGenerationMotDePasse& o = AOptionsGenerationMotDePasse;
    TLignesAAfficher lignes;
    // Unlike the initial viewer, a negative length shows its row here.
    if (ATailleMinMotDePasse != 0) lignes.Ajouter(Taille, !tropCourt);
    if (o.Contient(OGMDP_AvecAuMoinsUnChiffre)) lignes.Ajouter(Chiffre, !manquants.Contient(tcNum));
    if (o.Contient(OGMDP_AvecAuMoinsUneLettre)) lignes.Ajouter(Lettre, !manquants.Contient(tcLet));
    if (o.Contient(OGMDP_AvecAuMoinsUnCaractereSpecial))
        lignes.Ajouter(Special, !manquants.Contient(tcSpe));
    // One row covers two kinds: "abc" lacks tcMaj, so the row gets a cross although tcMin is
    // present.
    if (o.Contient(OGMDP_AvecMelangeMinusculeMajuscule))
        lignes.Ajouter(MajMin, !manquants.Contient(tcMin) && !manquants.Contient(tcMaj));
    // The row depends on the list having entries, even blank ones; those are skipped by the check
    // and so leave the tick.
    if (!AChainesInterdites.empty()) lignes.Ajouter(Login, !chaines);
    // Taken from the caller's argument, since the check returns no indication for this rule.
    if (AInterdireMDPIdentique) lignes.Ajouter(NouveauMDP, !AMotDePasseIdentique);
    ViewerContraintesMotDePasse::AfficherContraintesMotDePasse(AFrame, ATailleMinMotDePasse, lignes,
                                                               {acAvecCoches});
    return accepte;
}
