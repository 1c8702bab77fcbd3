#pragma once
// Groups of the simulated server's services beside its core ones (log-in, users, journal,
// data server, publication): each group keeps its own state, offers its services on the
// peer's interlocutor, reads its own table and steering lines and adds its part to the state
// a test reads back ("etatserveur"). A new group is one unit of its own and one line in
// CreerGroupesServicesPair.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TInterlocuteurServiceCommunication;

namespace pair_serveur {

// Records a call by its method name; raises the failure a "panne <method> <message>" line
// armed for it.
using TAppelPair = std::function<void(const char* AMethode)>;

class TGroupeServicesPair {
public:
    virtual ~TGroupeServicesPair() = default;
    // AOptions: the message options of the administration services (the fixed key or none).
    virtual void Offrir(TInterlocuteurServiceCommunication* AObjet, int32_t AOptions,
                        const TAppelPair& AAppeler) = 0;
    // One line of the table or of the steering, split at its first blank (ACommande) and its
    // words after it (AMots, AReste the text after the command); false when it is none of the
    // group's. AReponse is "ok" unless the group answers otherwise.
    virtual bool Traiter(const std::string& ACommande, const std::vector<std::string>& AMots,
                         const std::string& AReste, std::string& AReponse) = 0;
    // The group's "name=value" pairs of the state read back (values without tab or newline).
    virtual void Etat(std::vector<std::pair<std::string, std::string>>& APaires) const = 0;
};

// One of each group, for one peer.
std::vector<std::unique_ptr<TGroupeServicesPair>> CreerGroupesServicesPair();

} // namespace pair_serveur
