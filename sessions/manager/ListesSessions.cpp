#include "sessions/manager/ListesSessions.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Qui.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "sessions/information/I_InformationsSession.h"
#include "sessions/manager/GestionSessionsUtilisateurs.h"
#include "sessions/session/DictExtensionsParcourable.h"

#include <algorithm>

namespace ListesSessions {

void Compter(std::vector<TypeDecompteSurveillanceSessions>& ADecomptes, const String& AProduit,
             const String& AEspace, bool AClientLourd) {
    const auto it = std::find_if(ADecomptes.begin(), ADecomptes.end(), [&](const auto& d) {
        return d.Produit == AProduit && d.Espace == AEspace;
    });
    if (it != ADecomptes.end())
        ++it->Nombre;
    else
        ADecomptes.push_back({AProduit, AEspace, AClientLourd, 1});
}

String TexteModeDeLogin(uint8_t AMode) {
    switch (AMode) {
    case 0:
        return u"Administratif";
    case 1:
        return u"Enseignant";
    case 2:
        return u"Vie Scolaire";
    default:
        return u"???";
    }
}

} // namespace ListesSessions

namespace {

// The application kinds that a display line shows.
bool GenreListe(uint8_t AGenre) {
    return AGenre == 1 || AGenre == 2 || AGenre == 3 || AGenre == 4 || AGenre == 6 || AGenre == 16;
}

template <class I>
Ref<I> Informations(ISessionUtilisateur* ASession) {
    return ASession->GetExtensions()->template Get<I>(false);
}

} // namespace

// Eligible executable client: an interlocutor, the kind, not the local session.
static bool EstClientExecutableEligible(ISessionUtilisateur* ASession, const TGUID& ALocale) {
    return ASession->GetGenreSession() == GS_ClientExecutable &&
           ASession->GetIdInterlocuteur() != TGUID{} && ASession->GetIdSession() != ALocale;
}

static bool EstClientHttpEligible(ISessionUtilisateur* ASession, const TGUID& ALocale) {
    return ASession->GetGenreSession() == GS_ClientHttp && ASession->GetProfil().Marque == 4 &&
           ASession->GetIdSession() != ALocale;
}

TypeDecompteSessions TGestionSessionsUtilisateurs::GetDecompteSessions() {
    TypeDecompteSessions d;
    for (const auto& [id, session] : FSessionsOuvertes) {
        if (!EstClientExecutableEligible(session.Get(), FIdSessionLocale)) continue;
        const auto info = Informations<IInformationsSessionClientExecutable>(session.Get());
        switch (static_cast<uint8_t>(info->GetGenreApplication())) {
        case 1:
            ++d.NbClientsLourd;
            break;
        case 2:
            ++d.NbServeurs;
            break;
        case 3:
            ++d.NbRelais;
            break;
        case 4:
            ++d.NbServeursHttp;
            break;
        case 6:
            ++d.NbServicesWeb;
            break;
        case 16:
            ++d.NbClientsEchangeData;
            break;
        default:
            break;
        }
    }
    return d;
}

std::vector<TypeDecompteSurveillanceSessions>
TGestionSessionsUtilisateurs::GetDecompteSurveillanceSessions() {
    std::vector<TypeDecompteSurveillanceSessions> decomptes;
    for (const auto& [id, session] : FSessionsOuvertes) {
        if (EstClientExecutableEligible(session.Get(), FIdSessionLocale)) {
            const auto info = Informations<IInformationsSessionClientExecutable>(session.Get());
            if (static_cast<uint8_t>(info->GetGenreApplication()) == 1)
                ListesSessions::Compter(
                    decomptes, Type_ProduitKorvaTessaline::EnChaine(info->GetProduit()),
                    ListesSessions::TexteModeDeLogin(static_cast<uint8_t>(info->GetModeDeLogin())),
                    true);
        } else if (EstClientHttpEligible(session.Get(), FIdSessionLocale)) {
            const auto info = Informations<IInformationsSessionClientHttp>(session.Get());
            ListesSessions::Compter(
                decomptes, Type_ProduitKorvaTessaline::EnChaine(FApplication->GetProduit()),
                info->GetNomEspace(), false);
        }
    }
    return decomptes;
}

std::vector<Ref<ISessionUtilisateur>>
TGestionSessionsUtilisateurs::ListerSessions(TypeGenresSession AGenres) {
    std::vector<Ref<ISessionUtilisateur>> sessions;
    for (const auto& [id, session] : FSessionsOuvertes) {
        const TypeGenreSession genre = session->GetGenreSession();
        if (static_cast<uint8_t>(genre) < 8 && AGenres.Contient(genre)) sessions.push_back(session);
    }
    return sessions;
}

Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::ChercherSession(TypeGenreSession AGenre,
                                                                       uint8_t AProduit,
                                                                       uint8_t AGenreApplication,
                                                                       uint8_t AGenreUtilisateur,
                                                                       int32_t AIdentUtilisateur) {
    for (const auto& [id, session] : FSessionsOuvertes) {
        if (session->GetGenreSession() != AGenre) continue;
        TQui* qui = session->GetQui();
        if (qui->GetGenre() != AGenreUtilisateur || qui->GetIdent() != AIdentUtilisateur) continue;
        switch (AGenre) {
        case GS_Applicative: {
            const auto info = Informations<IInformationsSessionApplicative>(session.Get());
            if (static_cast<uint8_t>(info->GetProduit()) == AProduit &&
                static_cast<uint8_t>(info->GetGenreApplication()) == AGenreApplication)
                return session;
            break;
        }
        case GS_ClientExecutable: {
            const auto info = Informations<IInformationsSessionClientExecutable>(session.Get());
            if (static_cast<uint8_t>(info->GetProduit()) == AProduit &&
                static_cast<uint8_t>(info->GetGenreApplication()) == AGenreApplication)
                return session;
            break;
        }
        case GS_ClientHttp:
            return session;
        case GS_ApiRest: {
            const auto info = Informations<IInformationsSessionApi>(session.Get());
            if (static_cast<uint8_t>(info->GetProduit()) == AProduit) return session;
            break;
        }
        default:
            break;
        }
    }
    return nullptr;
}

std::vector<TypeAffichageSession>
TGestionSessionsUtilisateurs::GetAffichageSessions(TypeFiltresAffichageSessions AFiltre) {
    std::vector<TypeAffichageSession> lignes;
    lignes.reserve(FSessionsOuvertes.size());
    for (const auto& [id, session] : FSessionsOuvertes) {
        ISessionUtilisateur* s = session.Get();
        const auto commun = [&] {
            TypeAffichageSession l;
            TQui* qui = s->GetQui();
            l.IdSession = s->GetIdSession();
            l.IdInterlocuteur = s->GetIdInterlocuteur();
            l.IdentUtilisateur = qui ? static_cast<uint32_t>(qui->GetIdent()) : 0;
            l.StrIdentite = qui ? qui->GetLibelle(3) : String();
            l.GetGenreIndividuGUC = qui ? qui->GetGenre() : 0;
            l.HeureCreation = s->GetHeureCreation();
            l.Statut = s->GetProfil().Statut;
            return l;
        };
        if (AFiltre.Contient(FAS_ClientsExecutables) &&
            EstClientExecutableEligible(s, FIdSessionLocale)) {
            const auto info = Informations<IInformationsSessionClientExecutable>(s);
            if (GenreListe(static_cast<uint8_t>(info->GetGenreApplication()))) {
                TypeAffichageSession l = commun();
                l.GenreProduit = info->GetProduit();
                l.GenreApplication = info->GetGenreApplication();
                l.StrVersion = FApplication->LibelleVersionComplet(
                    info->GetVersion(), 4, 2, info->GetProduit(), info->GetGenreApplication());
                l.NomPoste = info->GetNomPoste();
                l.ConnexionDirecte = info->GetConnexionDirecte();
                l.IdentifiantPasserelle = info->GetIdentifiantPasserelle();
                lignes.push_back(std::move(l));
            }
        }
        if (AFiltre.Contient(FAS_ClientsHttp) && EstClientHttpEligible(s, FIdSessionLocale)) {
            TypeAffichageSession l = commun();
            l.NomEspace = Informations<IInformationsSessionClientHttp>(s)->GetNomEspace();
            lignes.push_back(std::move(l));
        }
    }
    return lignes;
}
