/*
 * Starts a simulated server and connects a real HTTP server entity to it, over a named pipe or
 * TCP, then takes everything down in a fixed order. Connecter registers the lock, builds the
 * instantiator and the declared options, starts the server, creates the entity over a matching
 * client factory and waits for its interlocutor. Deconnecter undoes this, and the destructor calls
 * it too, so a test that ends early still withdraws the global registration. FConnecte tells
 * whether there is anything to undo.
 */
#include "tests/administration/servers/EssaisServeurHttpSimule.h"

#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/servers/OptionsServicesServeurAdministre.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "tests/communication/EssaisCommunication.h"

#include <gtest/gtest.h>

namespace essais_serveurs {

TServeurHttpSimuleConnecte::TServeurHttpSimuleConnecte(TBancServeurs& ABanc) : FBanc(ABanc) {}

TServeurHttpSimuleConnecte::~TServeurHttpSimuleConnecte() {
    Deconnecter();
}

void TServeurHttpSimuleConnecte::Connecter(essais::TransportSimule ATransport,
                                           const std::vector<std::string>& ALignes) {
    // Set before the assertions below: a failed ASSERT returns from here halfway, and Deconnecter
    // must still undo what was already registered.
    FConnecte = true;
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IVerrouillageAdministrationAuthentification::IID},
        static_cast<IVerrouillageAdministrationAuthentification*>(FBanc.Verrou.Get()));
    // The console's own description: the simulated server's, of the HTTP server's kind.
    const Ref<IInformationApplication> console(Creer<TInformationApplicationCommuneKorva>(
        InformationApplicationCommuneKorva::kProduitConsole, GAI_DarudEreraduHttp, false, FRANCE,
        kModeEnvironnementAucun));
    FInstanciateur = Ref<IInstanciateurGestionServeurAdministre>(
        Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
            nullptr, FBanc.Attente.Get(), nullptr, nullptr, nullptr, FBanc.Gestion.Get(),
            console.Get(), nullptr));
    // The simulated server offers its services under the fixed key: no log-in needed.
    for (const auto& [guid, options] :
         essais::SousCleFixe(OptionsServicesServeurAdministre::Options()))
        FOptions.push_back(std::make_unique<essais::TOptionsDeclarees>(guid, options));
    essais::TTableServeurSimule table;
    table.Authentification = "aucune";
    table.ServicesSousCleFixe = true;
    table.Lignes = ALignes;
    Serveur = std::make_unique<essais::TPiloteServeurSimule>(table, ATransport);
    ASSERT_TRUE(Serveur->Demarrer());

    const bool local = ATransport == essais::TransportSimule::Tube;
    Ref<IFabriqueConnecteursServicesCommunication> fabrique(
        local ? static_cast<IFabriqueConnecteursServicesCommunication*>(
                    Creer<TFabriqueConnecteursClientsTubesNommes>(Serveur->NomTube()))
              : Creer<TFabriqueConnecteursClientsSockets>(Serveur->AdresseTcp()));
    const String cle = local ? u"Essai" : u"";
    // Both branches leave a raw pointer, which Deconnecter gives up with Liberer. An entity of
    // another class makes the cast null, and the next assertion stops there.
    Entite = CreerEntite ? CreerEntite(fabrique.Get(), cle, console.Get())
                         : dynamic_cast<TGestionServeurAdministreServeurHttpVellary*>(
                               FInstanciateur->Instancier(fabrique.Get(), cle));
    ASSERT_TRUE(Entite);
    // The interlocutor appears only once events have been delivered, so the test waits for it
    // instead of reading it at once.
    ASSERT_TRUE(Attendre([&] { return Entite->InterlocuteurServeur() != nullptr; }))
        << plateforme::EnUtf8(Entite->DerniereErreur());
    Entite->SetAuthentificationNecessaire(false);
}

void TServeurHttpSimuleConnecte::Deconnecter() {
    // Lets a test disconnect by itself before the destructor calls this again.
    if (!FConnecte) return;
    FConnecte = false;
    // The entity is released before the server is stopped and its instantiator dropped. It is
    // still null when the server failed to start.
    if (Entite) Entite->Liberer();
    Entite = nullptr;
    if (Serveur) {
        EXPECT_EQ(0, Serveur->Arreter());
    }
    Serveur.reset();
    FInstanciateur = nullptr;
    FOptions.clear();
    TSingletonDictionnaireExtensions::SupprimerExtension(
        IVerrouillageAdministrationAuthentification::IID);
}

bool TServeurHttpSimuleConnecte::Attendre(const std::function<bool()>& AFonction) {
    return essais::AttendrePar(dynamic_cast<TAttenteBloquante*>(FBanc.Attente.Get()), AFonction);
}

} // namespace essais_serveurs
