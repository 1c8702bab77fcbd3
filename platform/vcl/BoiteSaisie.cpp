/*
 * Asks the user for one line of text. The caption, prompt and current value travel together in one
 * request, which goes to the installed responder, else to a modal Qt dialog when boxes can be
 * seen, else gets no answer. Both routes return an optional string, so an empty text accepted with
 * OK stays distinct from a cancel.
 */
#include "platform/vcl/BoiteSaisie.h"

#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Dialogues.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include <mutex>
#include <utility>

namespace plateforme {

namespace {
// Process-wide on purpose, as the message boxes' responder: a test's, read under the lock.
struct TEtatSaisies {
    std::mutex Verrou;
    TRepondeurSaisies Repondeur;
};
TEtatSaisies& Etat() {
    static TEtatSaisies etat;
    return etat;
}

// Gives a copy, so the lock is released before the caller runs the responder; one that installs
// another responder would otherwise lock the same mutex twice.
TRepondeurSaisies RepondeurCourant() {
    std::lock_guard<std::mutex> garde(Etat().Verrou);
    return Etat().Repondeur;
}

std::optional<String> MontrerBoite(const TDemandeSaisie& ADemande) {
    QInputDialog boite(QApplication::activeWindow());
    boite.setInputMode(QInputDialog::TextInput);
    boite.setWindowTitle(VersQString(ADemande.Titre));
    boite.setLabelText(VersQString(ADemande.Invite));
    boite.setTextValue(VersQString(ADemande.Defaut));
    boite.setOkButtonText(VersQString(LibelleBouton(mbOK)));
    boite.setCancelButtonText(VersQString(LibelleBouton(mbCancel)));
    if (boite.exec() != QDialog::Accepted) return std::nullopt;
    return DeQString(boite.textValue());
}

} // namespace

TRepondeurSaisies InstallerRepondeurSaisies(TRepondeurSaisies ARepondeur) {
    std::lock_guard<std::mutex> garde(Etat().Verrou);
    return std::exchange(Etat().Repondeur, std::move(ARepondeur));
}

} // namespace plateforme

bool InputQuery(const String& ACaption, const String& APrompt, String& AValue) {
    // Holds its own copy of AValue, which is written only once an answer has come.
    const plateforme::TDemandeSaisie demande{ACaption, APrompt, AValue};
    std::optional<String> reponse;
    if (plateforme::TRepondeurSaisies repondeur = plateforme::RepondeurCourant())
        reponse = repondeur(demande);
    else if (plateforme::BoitesVisibles())
        reponse = plateforme::MontrerBoite(demande);
    if (!reponse) return false;
    AValue = std::move(*reponse);
    return true;
}

String InputBox(const String& ACaption, const String& APrompt, const String& ADefault) {
    String valeur = ADefault;
    // The result can be ignored: after a cancel valeur still holds ADefault.
    InputQuery(ACaption, APrompt, valeur);
    return valeur;
}
