/*
 * Drives TParametresDelegationWsFed, whose choices are read and replaced as one record,
 * TypeParamAuthWsFed. RecordPlein fills such a record and Pleins puts it in an object; the tests
 * send them through XML, the binary stream, equality and copying. The record also holds the login
 * URL and claims drawn from the metadata, which the comparisons leave out. With a
 * TGestionnaireEssai, the object declares its file and URL, then waits for SurReponse before
 * reading Fichier, so the tests set Fichier before that notice and clear Appels before each step
 * they compare.
 */
#include "administration/delegations/ParametresDelegationWsFed.h"

#include "administration/delegations/MetadataFederation.h"
#include "administration/delegations/ParametresDelegationSaml.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/system/InfosFichier.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/administration/delegations/EssaisDelegations.h"
#include "tests/support/Outils.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

namespace {

using essais_delegations::AttendreEgalites;
using essais_delegations::AttendreMemeRecord;
using essais_delegations::AttendreNomsInstancies;
using essais_delegations::AttendreReferencesXml;
using essais_delegations::AttendreReluParSaClasse;
using essais_delegations::AttendreTronquesRefuses;
using essais_delegations::Donnee;
using essais_delegations::FluxDe;
using essais_delegations::kId;
using essais_delegations::kIdSource;
using essais_delegations::LireFlux;
using essais_delegations::Lu;
using essais_delegations::ReferenceOctets;
using essais_delegations::TEmplacementEssai;
using essais_delegations::TGestionnaireEssai;

// No manager is attached, so the object can hold a metadata address but has no means of obtaining
// the file.
Ref<TParametresDelegationWsFed> Nouveaux() {
    return Ref<TParametresDelegationWsFed>(Creer<TParametresDelegationWsFed>());
}

// DirectToutLeTemps stays false here. Its equality case therefore changes it to true, where the
// cases for the other flags change them to false.
TypeParamAuthWsFed RecordPlein() {
    TypeParamAuthWsFed p;
    p.RechercheParIdentite = true;
    p.LoginDirect = true;
    p.DirectPasDeReponse = true;
    p.AccesInviteSansWsFed = true;
    // The array is indexed by attribute. Two entries are set and the rest stay empty, which
    // exercises both kinds in XML, in the stream and in the service metadata.
    p.NamespacesAttributs[auwfIdentifiantUnique] = u"urn:essai:upn";
    p.NamespacesAttributs[auwfDateNaissance] = u"urn:essai:naissance";
    // Two values, so that the equality cases can reverse their order and replace the first.
    p.FiltresGroupes[puProfesseurs].Valeurs = {u"Profs", u"Documentalistes"};
    p.FiltresGroupes[puInconnu].Valeurs = {u"Autres"};
    p.URLMetadataServeur = u"https://sts.essai.invalid/FederationMetadata.xml";
    // What the metadata said: neither in the XML nor in the stream.
    p.UrlLogin = u"https://sts.essai.invalid/passif/";
    p.Claims = {{u"urn:essai:upn", u"UPN"}};
    return p;
}

// Every field set, none at its default.
Ref<TParametresDelegationWsFed> Pleins() {
    Ref<TParametresDelegationWsFed> p = Nouveaux();
    p->Initialiser(kId, u"Fédération", kIdSource);
    // The forced entity Id, like the active flag below, belongs to the object and not to the
    // record, so comparing records does not cover it.
    p->SetEntityIdForce(u"urn:entite:forcee");
    p->SetActif(true);
    p->SetParamAuthWsFed(RecordPlein());
    return p;
}

} // namespace

TEST(ParametresDelegationWsFed, NeufsEtInstanciateur) {
    Ref<TParametresDelegationWsFed> p = Nouveaux();
    EXPECT_EQ(daWsFed, p->GetProtocole());
    EXPECT_EQ(scs_Inconnu, p->GetServeurContacte());
    // The record is taken once into a local, and the checks below all look at that one reading.
    const TypeParamAuthWsFed r = p->GetParamAuthWsFed();
    EXPECT_FALSE(r.RechercheParIdentite || r.LoginDirect || r.DirectToutLeTemps ||
                 r.DirectPasDeReponse || r.AccesInviteSansWsFed);
    EXPECT_TRUE(r.URLMetadataServeur.empty() && r.UrlLogin.empty() && r.Claims.empty());

    TInstanciateurParametresDelegationWsFed instanciateur;
    const Ref<IParametresDelegationAuthentification> nomme =
        AttendreNomsInstancies(instanciateur, u"ADFS");
    EXPECT_TRUE(Supports<IParametresDelegationAuthentificationWsFed>(nomme.Get()));

    Ref<TParametresDelegationWsFed> pleins = Pleins();
    // Makes sure the filled object really has its name before it is handed to the helper.
    ASSERT_EQ(u"Fédération", pleins->GetNom());
    AttendreReluParSaClasse<IParametresDelegationAuthentificationWsFed>(*pleins);
}

TEST(ParametresDelegationWsFed, XmlReferencesEtAllerRetour) {
    Ref<TParametresDelegationWsFed> pleins = Pleins();
    Ref<TParametresDelegationWsFed> lu = Nouveaux();
    AttendreReferencesXml("ParametresWsFed", *Nouveaux(), *pleins, *lu, u"Fédération");
    EXPECT_TRUE(lu->GetActif());
    // This holds although lu has no login URL or claims and RecordPlein sets both: the record
    // comparison leaves out what comes from the metadata.
    AttendreMemeRecord(pleins->GetParamAuthWsFed(), lu->GetParamAuthWsFed());
    EXPECT_TRUE(lu->EstEgal(pleins.Get()));
    // What the metadata said is not kept in XML; without a manager nothing reads it again.
    EXPECT_TRUE(lu->GetParamAuthWsFed().UrlLogin.empty());
    EXPECT_TRUE(lu->GetParamAuthWsFed().Claims.empty());
    EXPECT_EQ(scs_Inconnu, lu->GetServeurContacte());
}

// The place of the active flag depends on the format version. Version 2 reads it from the Actif
// child: with the attribute at "true" and no child, the result is false. Version 3 ignores the
// child: with it at "true" and no attribute, the result is false too.
TEST(ParametresDelegationWsFed, XmlVersion2EtEntityId) {
    const struct {
        const char* nom;
        const char16_t* enfants;
        int32_t version;
        bool actif;
        const char16_t* entityId; // null: no decoration
    } cas[] = {
        {"version 2 active", u"<Actif>true</Actif>", 2, true, nullptr},
        {"version 2 : l'attribut ne compte pas, sans enfant", u"", 2, false, nullptr},
        {"version 3 : l'enfant ne compte pas", u"<Actif>true</Actif>", 3, false, nullptr},
        {"entity id", u"<EntityId>urn:sp:force</EntityId>", 3, false, u"urn:sp:force"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The attribute is written in the version 2 rows only, where it must have no effect. The
        // version 3 rows do without it, so that nothing but the child could make the object
        // active.
        const String xml = String(u"<Delegation Protocole=\"daWsFed\" Id=\"") + GUIDToString(kId) +
                           u"\" Nom=\"n\"" + (c.version == 2 ? u" Actif=\"true\"" : u"") + u">" +
                           c.enfants + u"</Delegation>";
        Ref<TParametresDelegationWsFed> p = Nouveaux();
        p->DeserialiserDepuisXml(Lu(xml).Get(), c.version);
        EXPECT_EQ(c.actif, p->GetActif());
        Ref<IDecorationParametresAvecEntityId> decoration;
        // Whether the object answers to the decoration interface depends on its content, not just
        // on its class: it does so once an entity Id has been read. Code that queries it must
        // therefore be ready for a refusal, and decoration is usable only when the query succeeds.
        ASSERT_EQ(
            c.entityId != nullptr,
            Supports<IDecorationParametresAvecEntityId>(
                static_cast<IParametresDelegationAuthentificationWsFed*>(p.Get()), decoration));
        if (c.entityId) {
            EXPECT_EQ(c.entityId, decoration->GetEntityId());
        }
    }
}

// An attribute Type outside the attributes fails the reading and changes nothing.
TEST(ParametresDelegationWsFed, XmlTypeIncorrectRefuseSansPerte) {
    // "6" is a number but matches no attribute, and "x" is not a number; both must end in the same
    // EConvertError.
    for (const char16_t* type : {u"6", u"x"}) {
        const String xml = String(u"<Delegation Protocole=\"daWsFed\" Id=\"") +
                           GUIDToString(kIdSource) + u"\" Nom=\"autre\"><Correspondances>" +
                           u"<Attribut Type=\"" + type +
                           u"\">urn:x</Attribut></Correspondances></Delegation>";
        // The XML has another Id and another name, both valid and placed before the faulty
        // attribute, so fields stored before the failure would show in the checks below.
        Ref<TParametresDelegationWsFed> p = Pleins();
        EXPECT_THROW(p->DeserialiserDepuisXml(Lu(xml).Get(), 3), EConvertError);
        EXPECT_EQ(kId, p->GetId());
        EXPECT_EQ(u"Fédération", p->GetNom());
        AttendreMemeRecord(RecordPlein(), p->GetParamAuthWsFed());
    }
}

TEST(ParametresDelegationWsFed, FluxTypeReferenceEtTronque) {
    Ref<TParametresDelegationWsFed> p = Pleins();
    const TBytes octets = FluxDe(*p);
    // The reference fixes the byte layout itself. A round trip alone would still pass if writing
    // and reading changed in the same way.
    EXPECT_EQ(ReferenceOctets("ParametresWsFedPleins.flux"),
              std::string(octets.begin(), octets.end()));

    Ref<TParametresDelegationWsFed> lu = Nouveaux();
    LireFlux(*lu, octets);
    EXPECT_EQ(kId, lu->GetId());
    EXPECT_EQ(u"Fédération", lu->GetNom());
    EXPECT_EQ(kIdSource, lu->GetIdSourceIdentifiant());
    // The forced entity Id travels in the stream beside the record, so it needs a check of its
    // own.
    EXPECT_EQ(u"urn:entite:forcee", lu->GetEntityIdForce());
    AttendreMemeRecord(p->GetParamAuthWsFed(), lu->GetParamAuthWsFed());
    // The login URL and the claims do not travel, nor the certificates and the contact state.
    EXPECT_TRUE(lu->GetParamAuthWsFed().UrlLogin.empty());
    EXPECT_TRUE(lu->GetParamAuthWsFed().Claims.empty());
    EXPECT_EQ(scs_Inconnu, lu->GetServeurContacte());

    // The lambdas below capture r by reference, so the record put in the object and the one
    // expected after the refusal are the same, and r must outlive the helper's call.
    TypeParamAuthWsFed r;
    r.LoginDirect = true;
    r.NamespacesAttributs[auwfNom] = u"urn:garde";
    AttendreTronquesRefuses(
        octets,
        [&r] {
            Ref<TParametresDelegationWsFed> garde = Nouveaux();
            // The Ids are the reverse of those in the stream, so even a read that stopped just
            // after them would be noticed.
            garde->Initialiser(kIdSource, u"garde", kId);
            garde->SetParamAuthWsFed(r);
            return garde;
        },
        [&r](TParametresDelegationWsFed& AGarde) {
            EXPECT_EQ(daWsFed, AGarde.GetProtocole());
            EXPECT_EQ(kIdSource, AGarde.GetId());
            EXPECT_EQ(u"garde", AGarde.GetNom());
            // The whole record is compared: filters and attributes from the truncated stream must
            // not be mixed with those already there.
            AttendreMemeRecord(r, AGarde.GetParamAuthWsFed());
        });
}

// The two booleans of each row are the expected equality and the expected "same server". Changing
// a flag, a filter or an attribute breaks the first only; changing the metadata address breaks
// both, since the address is what identifies the server.
TEST(ParametresDelegationWsFed, EgaliteEtMemeServeur) {
    const essais_delegations::TCasEgalite<TypeParamAuthWsFed> cas[] = {
        {"identiques", [](TypeParamAuthWsFed&) {}, true, true},
        {"valeurs d'un profil dans l'autre ordre",
         [](TypeParamAuthWsFed& r) {
             // Same two values as in RecordPlein, reversed: a profile's filter counts as a set, so
             // order must not make two configurations differ.
             r.FiltresGroupes[puProfesseurs].Valeurs = {u"Documentalistes", u"Profs"};
         },
         true, true},
        {"ce que disent les metadonnees ne compte pas",
         [](TypeParamAuthWsFed& r) {
             // Login URL and claims are results of a reading. If they counted, an object would
             // stop being equal to its copy as soon as one of them had read its metadata.
             r.UrlLogin = u"https://ailleurs.invalid";
             r.Claims.clear();
         },
         true, true},
        {"une valeur de plus",
         [](TypeParamAuthWsFed& r) { r.FiltresGroupes[puInconnu].Valeurs.push_back(u"Encore"); },
         false, true},
        {"une valeur autre",
         [](TypeParamAuthWsFed& r) { r.FiltresGroupes[puProfesseurs].Valeurs[0] = u"Autre"; },
         false, true},
        {"recherche par identite", [](TypeParamAuthWsFed& r) { r.RechercheParIdentite = false; },
         false, true},
        {"connexion directe", [](TypeParamAuthWsFed& r) { r.LoginDirect = false; }, false, true},
        {"tout le temps", [](TypeParamAuthWsFed& r) { r.DirectToutLeTemps = true; }, false, true},
        {"sans reponse", [](TypeParamAuthWsFed& r) { r.DirectPasDeReponse = false; }, false, true},
        {"invite", [](TypeParamAuthWsFed& r) { r.AccesInviteSansWsFed = false; }, false, true},
        {"un attribut",
         [](TypeParamAuthWsFed& r) { r.NamespacesAttributs[auwfGroupe] = u"urn:groupe"; }, false,
         true},
        {"l'adresse des metadonnees",
         [](TypeParamAuthWsFed& r) { r.URLMetadataServeur = u"https://autre.invalid"; }, false,
         false},
    };
    // Passing the maker and the record's getter and setter as pointers lets the shared helper take
    // a record out, alter it and put it back without knowing the class.
    AttendreEgalites(cas, &Pleins, &TParametresDelegationWsFed::GetParamAuthWsFed,
                     &TParametresDelegationWsFed::SetParamAuthWsFed);
}

// A direct login needs both flags: LoginDirect alone or DirectToutLeTemps alone gives false, and
// only true with true gives true.
TEST(ParametresDelegationWsFed, ConnexionDirecteInviteEtIdentifiant) {
    const struct {
        bool loginDirect;
        bool toutLeTemps;
        bool attendu;
    } cas[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cas) {
        Ref<TParametresDelegationWsFed> p = Nouveaux();
        TypeParamAuthWsFed r;
        r.LoginDirect = c.loginDirect;
        r.DirectToutLeTemps = c.toutLeTemps;
        p->SetParamAuthWsFed(r);
        EXPECT_EQ(c.attendu, p->EstLoginDirect()) << c.loginDirect << c.toutLeTemps;
    }
    Ref<TParametresDelegationWsFed> p = Nouveaux();
    // The individual setters write into the record and keep no copy, so each value is read back
    // both through the record and through its own getter.
    p->SetAccesInvite(true);
    EXPECT_TRUE(p->GetParamAuthWsFed().AccesInviteSansWsFed);
    EXPECT_TRUE(p->GetAccesInvite());
    p->SetIdentifiantUnique(u"urn:upn");
    // The unique identifier is simply one entry of the attribute array, the one at
    // auwfIdentifiantUnique.
    EXPECT_EQ(u"urn:upn", p->GetParamAuthWsFed().NamespacesAttributs[auwfIdentifiantUnique]);
    EXPECT_EQ(u"urn:upn", p->GetIdentifiantUnique());
    // No result is checked: the line passes as long as the call returns without throwing.
    p->Reserve();
}

// One object goes through the steps in sequence, each starting from the state the previous one
// left, so moving a step changes what the next ones expect.
TEST(ParametresDelegationWsFed, EtatsAvecEtSansGestionnaire) {
    const String idp = plateforme::DeUtf8(Donnee("idp-wsfed.xml"));
    const String url = u"https://sts.invalid/m";
    const String autre = u"https://autre.invalid/m";
    Ref<TGestionnaireEssai> g(Creer<TGestionnaireEssai>());
    Ref<IFournisseurEmplacement> e(Creer<TEmplacementEssai>());
    {
        Ref<TParametresDelegationWsFed> p(Creer<TParametresDelegationWsFed>(
            nullptr, kId, u"n", kIdSource, g.Get(), e.Get(), nullptr));
        // Construction subscribes, then declares the local file, whose name is
        // "federationmetadata_", the Id and ".xml". No URL is known yet, so no load is requested.
        EXPECT_EQ(u"abonner\ndeclarer " + GUIDToString(kId) + u" federationmetadata_" +
                      GUIDToString(kId) + u".xml cache 0001\n",
                  g->Appels);
        ASSERT_TRUE(g->Abonne);
        g->Appels.clear();
        g->Fichier = idp;

        TypeParamAuthWsFed r;
        r.URLMetadataServeur = url;
        p->SetParamAuthWsFed(r);
        // The new address differs from the empty one held so far, so replacing the record also
        // passes the address on and asks for a load.
        EXPECT_EQ(u"urls " + url + u"\nmaj\n", g->Appels);
        EXPECT_EQ(scs_EnCours, p->GetServeurContacte());
        EXPECT_TRUE(g->Abonne->SurReponse(kId, true));
        // A notice for another Id is turned down with false and has no effect, which matters when
        // several objects depend on one manager.
        EXPECT_FALSE(g->Abonne->SurReponse(kIdSource, true));
        EXPECT_EQ(scs_Contacte, p->GetServeurContacte());
        EXPECT_EQ(idp, p->FichierMetadata());
        // The test never put this value in r: reading the file completed the object's own record.
        // The counts of claims and certificates below depend on the contents of idp-wsfed.xml and
        // must follow any change made to it.
        EXPECT_EQ(u"https://sts.essai.invalid/passif/", p->GetParamAuthWsFed().UrlLogin);
        EXPECT_EQ(3u, p->GetParamAuthWsFed().Claims.size());
        EXPECT_EQ(1u, p->GetCertificatsSignature().size());

        // The same URL again: the record is taken, the manager hears nothing.
        g->Appels.clear();
        r.LoginDirect = true;
        // r dates from before the notice and has no login URL, so the one read from the metadata
        // is put in before the record is handed back.
        r.UrlLogin = p->GetParamAuthWsFed().UrlLogin;
        p->SetParamAuthWsFed(r);
        EXPECT_EQ(u"", g->Appels);
        EXPECT_TRUE(p->GetParamAuthWsFed().LoginDirect);
        EXPECT_EQ(scs_Contacte, p->GetServeurContacte());

        // Assignment declares the file again and asks for the source's URL.
        g->Appels.clear();
        Ref<TParametresDelegationWsFed> source = Nouveaux();
        TypeParamAuthWsFed rs;
        rs.URLMetadataServeur = autre;
        source->SetParamAuthWsFed(rs);
        p->CopierDepuis(source.Get());
        EXPECT_EQ(u"declarer " + GUIDToString(kId) + u" federationmetadata_" + GUIDToString(kId) +
                      u".xml cache 0001\nurls " + autre + u"\nmaj\n",
                  g->Appels);
        EXPECT_EQ(autre, p->GetParamAuthWsFed().URLMetadataServeur);
        // The flag was true just before the copy, so false shows that the source's record replaced
        // the old one whole.
        EXPECT_FALSE(p->GetParamAuthWsFed().LoginDirect);
        // The manager still offers the earlier file and the copy reads it at once, so this state
        // is reached without a notice.
        EXPECT_EQ(scs_Contacte, p->GetServeurContacte());

        // Emptied: withdrawn from the manager, nothing left of the metadata.
        g->Appels.clear();
        // An empty record means an empty address. This is treated as a change: the URLs are
        // withdrawn and the results of the earlier reading are dropped with them.
        p->SetParamAuthWsFed(TypeParamAuthWsFed{});
        EXPECT_EQ(u"urls\n", g->Appels);
        EXPECT_EQ(scs_Inconnu, p->GetServeurContacte());
        EXPECT_TRUE(p->FichierMetadata().empty());
        EXPECT_TRUE(p->GetParamAuthWsFed().UrlLogin.empty());
        EXPECT_TRUE(p->GetCertificatsSignature().empty());
        // Leaves the log empty, so the check after the block sees only the calls made when p is
        // released.
        g->Appels.clear();
    }
    EXPECT_EQ(u"desabonner\n", g->Appels);
    EXPECT_EQ(nullptr, g->Abonne);

    // Without a manager, as in the console: a copied URL cannot be read.
    Ref<TParametresDelegationWsFed> seul = Nouveaux();
    seul->CopierDepuis(Pleins().Get());
    // The source carried a login URL and claims, but the copy does not inherit them: it has to
    // read the metadata itself, fails for want of a manager, and reports scs_Erreur.
    EXPECT_EQ(scs_Erreur, seul->GetServeurContacte());
    EXPECT_TRUE(seul->GetParamAuthWsFed().UrlLogin.empty());
    EXPECT_TRUE(seul->GetParamAuthWsFed().Claims.empty());
    // The failed reading does not undo the copy: the choices, the address among them, are those of
    // the source.
    AttendreMemeRecord(RecordPlein(), seul->GetParamAuthWsFed());
}

// Deletion withdraws the Id from the manager and removes the cached file, which may already
// be gone.
TEST(ParametresDelegationWsFed, SupprimerRetireEtEffaceLeFichier) {
    // The metadata is copied into this test's own folder because the test deletes the file; the
    // shared data file has to survive for the other tests.
    const std::string fichier = essais::DossierDuTestEnCours() + "/federationmetadata.xml";
    essais::EcrireFichier(fichier, essais::LireFichier(Donnee("idp-wsfed.xml")));
    Ref<TGestionnaireEssai> g(Creer<TGestionnaireEssai>());
    g->Fichier = plateforme::DeUtf8(fichier);
    Ref<TParametresDelegationWsFed> p(Creer<TParametresDelegationWsFed>(
        nullptr, kId, u"n", kIdSource, g.Get(), nullptr, nullptr));
    TypeParamAuthWsFed r;
    r.URLMetadataServeur = u"https://sts.invalid/m";
    p->SetParamAuthWsFed(r);
    // The notice is needed before deletion: through it the object takes note of the file that
    // Supprimer will have to remove.
    ASSERT_TRUE(g->Abonne->SurReponse(kId, true));
    ASSERT_EQ(g->Fichier, p->FichierMetadata());
    g->Appels.clear();
    p->Supprimer();
    EXPECT_TRUE(p->EstSupprime());
    // Withdrawal is a call of its own, "retirer", unlike emptying the address, which logs "urls".
    // The object stays subscribed, since it is still alive.
    EXPECT_EQ(u"retirer\n", g->Appels);
    EXPECT_FALSE(plateforme::EntreeExiste(g->Fichier));
    // The second call finds the file already gone and must accept that without throwing, leaving
    // the object marked as deleted.
    p->Supprimer();
    EXPECT_TRUE(p->EstSupprime());
}

TEST(ParametresDelegationWsFed, MetadataDuFournisseurDeService) {
    Ref<TParametresDelegationWsFed> p = Pleins();
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    Ref<IElementXml> racine =
        document->CreerElementNS(MetadataFederation::kNsMetadata, u"EntityDescriptor");
    document->AffecterRacineDocument(racine);
    // No manager or metadata reading is involved: what is written here comes from the object's own
    // settings.
    p->AlimenterMetadata(racine, nullptr);
    const String xml = document->Xml();
    // The claim types requested are the attributes' URIs that are set, in attribute order.
    const size_t upn = xml.find(u"Uri=\"urn:essai:upn\"");
    const size_t naissance = xml.find(u"Uri=\"urn:essai:naissance\"");
    EXPECT_NE(String::npos, upn) << plateforme::EnUtf8(xml);
    EXPECT_NE(String::npos, naissance);
    // The two presence checks above are needed for this one to mean anything: a missing birth date
    // would give npos, the largest size_t, and the comparison would still hold.
    EXPECT_LT(upn, naissance);
    // The search is on the serialised text, prefix included, so writing the same element under
    // another prefix would fail here.
    EXPECT_NE(String::npos, xml.find(u"fed:ApplicationServiceType"));
}
