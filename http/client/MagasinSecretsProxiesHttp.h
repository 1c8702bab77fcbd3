#pragma once
// The proxy passwords of one user, kept apart from the machine-wide configuration file: a
// file of the user's own (mode 0600, in a 0700 folder of the user's configuration folder),
// written atomically. The configuration file keeps the proxy, the scheme and the login;
// the password lives here only.

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

struct TypeSecretProxyHttp {
    String Proxy;
    TypeLoginOffusque Identifiant;
    TypeMotDePasseOffusque MotDePasse;
};

class TMagasinSecretsProxiesHttp {
public:
    explicit TMagasinSecretsProxiesHttp(const String& AFichier);

    // The current user's file: "vellary/http/SecretsProxiesHttp.xml" under the user's
    // configuration folder (XDG_CONFIG_HOME, else ~/.config).
    static String FichierUtilisateur();

    const String& Fichier() const { return FFichier; }

    // The secrets of the file; none when it is absent or unreadable, and none from a file
    // that is not a regular file of this user closed to the others (it may have been
    // planted). An entry whose stored forms are damaged is skipped.
    std::vector<TypeSecretProxyHttp> Lire() const;
    // Replaces the file's content by these secrets (those with an empty password are left
    // out). Nothing is written when there is nothing to keep and no file. Raises
    // EFichierXml when the file cannot be written (the old one is then intact).
    void Ecrire(const std::vector<TypeSecretProxyHttp>& ASecrets) const;

    // The password kept for that proxy and login, both compared ignoring case.
    static bool TryGetMotDePasse(const std::vector<TypeSecretProxyHttp>& ASecrets,
                                 const String& AProxy, const TypeLoginOffusque& AIdentifiant,
                                 TypeMotDePasseOffusque& AMotDePasse);

    static constexpr uint32_t kDroitsFichier = 0600;

private:
    String FFichier;
};
