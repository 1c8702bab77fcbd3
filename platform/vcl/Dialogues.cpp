/*
 * Turns a message request into a modal result by one of three routes, tried in order: the
 * installed responder, a real QMessageBox, or mrNone. The responder and the forced visibility
 * share one state and one mutex, which is held just long enough to read or change them. The mutex
 * is not recursive, so neither a responder call nor a BoitesVisibles call may happen while it is
 * held. The button, result and caption tables feed the real box; a responder returns its own
 * result directly.
 */
#include "platform/vcl/Dialogues.h"

#include "platform/rtl/Synchro.h"
#include "platform/vcl/ChainesQt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace plateforme {

namespace {
// Process-wide on purpose: a test's responder and forced visibility, read from any thread
// under the lock.
struct TEtatDialogues {
    std::mutex Verrou;
    TRepondeurDialogues Repondeur;
    // Has three states: empty leaves the decision to the platform name, while true or false
    // overrides it.
    std::optional<bool> BoitesForcees;
};
TEtatDialogues& Etat() {
    static TEtatDialogues etat;
    return etat;
}
std::mutex& Verrou() {
    return Etat().Verrou;
}
TRepondeurDialogues& Repondeur() {
    return Etat().Repondeur;
}
std::optional<bool>& BoitesForcees() {
    return Etat().BoitesForcees;
}

QMessageBox::Icon Icone(TMsgDlgType AType) {
    switch (AType) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// The real box: the buttons in the class library's order, the first one the default,
// Escape on Cancel, else No, else the only button; a box closed otherwise is a cancel.
int32_t MontrerBoite(const TDemandeDialogue& ADemande) {
    QMessageBox boite(
        Icone(ADemande.Type),
        VersQString(ADemande.Titre.empty() ? TitreTypeDialogue(ADemande.Type) : ADemande.Titre),
        VersQString(ADemande.Message), QMessageBox::NoButton, QApplication::activeWindow());
    std::map<QAbstractButton*, int32_t> resultats;
    QPushButton* premier = nullptr;
    QPushButton* echap = nullptr;
    QPushButton* non = nullptr;
    int32_t nombre = 0;
    // Walks the enumeration rather than the caller's list, so a set written as mbCancel, mbYes
    // still shows Yes first and makes it the default. A button added to the enumeration after
    // mbClose would be missed unless this bound moves too.
    for (int b = mbYes; b <= mbClose; ++b) {
        const auto bouton = static_cast<TMsgDlgBtn>(b);
        if (!ADemande.Boutons.Contient(bouton)) continue;
        // Giving every button the same role keeps Qt's role-based layout from reordering them. It
        // also tells Qt nothing about which one cancels, hence the explicit escape button below.
        QPushButton* q =
            boite.addButton(VersQString(LibelleBouton(bouton)), QMessageBox::ActionRole);
        resultats[q] = ResultatBouton(bouton);
        if (!premier) premier = q;
        if (bouton == mbCancel) echap = q;
        if (bouton == mbNo) non = q;
        ++nombre;
    }
    if (premier) boite.setDefaultButton(premier);
    // Yes and No give Escape the result mrNo; adding Cancel makes it mrCancel; OK alone makes it
    // mrOk. Abort, Retry and Ignore together leave no escape button.
    if (!echap) echap = non;
    if (!echap && nombre == 1) echap = premier;
    if (echap) boite.setEscapeButton(echap);
    boite.exec();
    // A button absent from the map, or no clicked button at all, falls back to mrCancel.
    auto place = resultats.find(boite.clickedButton());
    return place != resultats.end() ? place->second : mrCancel;
}

} // namespace

TRepondeurDialogues InstallerRepondeurDialogues(TRepondeurDialogues ARepondeur) {
    std::lock_guard<std::mutex> garde(Verrou());
    return std::exchange(Repondeur(), std::move(ARepondeur));
}

bool RepondeurDialoguesInstalle() {
    {
        std::lock_guard<std::mutex> garde(Verrou());
        if (Repondeur()) return true;
    }
    // Called after the block has released the mutex, because BoitesVisibles locks it again.
    return BoitesVisibles();
}

bool BoitesVisibles() {
    // These conditions come before the forced value, so forcing boxes on cannot open a widget from
    // another thread or without a QApplication. The cast also fails when no application exists
    // yet.
    if (!EstThreadPrincipal() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    std::optional<bool> forcees;
    {
        std::lock_guard<std::mutex> garde(Verrou());
        forcees = BoitesForcees();
    }
    if (forcees) return *forcees;
    return QGuiApplication::platformName() != QStringLiteral("offscreen");
}

void ForcerBoitesVisibles(bool AVisibles) {
    std::lock_guard<std::mutex> garde(Verrou());
    BoitesForcees() = AVisibles;
}

void RetablirBoitesVisibles() {
    std::lock_guard<std::mutex> garde(Verrou());
    BoitesForcees().reset();
}

String LibelleBouton(TMsgDlgBtn ABouton) {
    switch (ABouton) {
    case mbYes:
        return u"&Oui";
    case mbNo:
        return u"&Non";
    case mbOK:
        return u"OK";
    case mbCancel:
        return u"Annuler";
    case mbAbort:
        return u"&Abandonner";
    case mbRetry:
        return u"&Réessayer";
    case mbIgnore:
        return u"&Ignorer";
    case mbAll:
        return u"&Tous";
    case mbNoToAll:
        return u"N&on à tout";
    case mbYesToAll:
        return u"Oui à &tout";
    case mbHelp:
        return u"&Aide";
    case mbClose:
        return u"&Fermer";
    }
    return String();
}

int32_t ResultatBouton(TMsgDlgBtn ABouton) {
    switch (ABouton) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        return mrHelp;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

String TitreTypeDialogue(TMsgDlgType AType) {
    switch (AType) {
    case mtWarning:
        return u"Avertissement";
    case mtError:
        return u"Erreur";
    case mtInformation:
        return u"Information";
    case mtConfirmation:
        return u"Confirmation";
    default:
        return String();
    }
}

} // namespace plateforme

int32_t MessageDlg(const String& ATitre, const String& AMessage, TMsgDlgType AType,
                   TMsgDlgButtons ABoutons, int32_t /*AAideContexte*/) {
    plateforme::TRepondeurDialogues repondeur;
    {
        std::lock_guard<std::mutex> garde(plateforme::Verrou());
        repondeur = plateforme::Repondeur();
    }
    const plateforme::TDemandeDialogue demande{ATitre, AMessage, AType, ABoutons};
    // Runs on a copy and outside the lock: the responder may itself call MessageDlg, and replacing
    // it meanwhile does not destroy the one being run.
    if (repondeur) return repondeur(demande);
    if (plateforme::BoitesVisibles()) return plateforme::MontrerBoite(demande);
    return mrNone;
}
