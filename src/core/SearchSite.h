#pragma once

#include <QString>

// A search may name the engine it runs on. The name is kept at the end of the
// keyword text as "?site=" and the name, percent-encoded. Every reader of the
// search files leaves what follows the first "?" out of addresses and note
// names, so the record keeps its three fields and older readers run the same
// terms as before; moves, copies, renames, undo and deletion carry the site
// along with the text.
namespace SearchSite {
inline const QString Marker = QStringLiteral("?site=");

// The keyword text without its site.
QString terms(const QString &keywords);
// The engine's name, or empty when the search runs on the default engine.
QString site(const QString &keywords);
// The keyword text that runs `terms` on the engine named `site` (none: the default).
QString withSite(const QString &terms, const QString &site);
} // namespace SearchSite
