// The maker's texts that the site shows: the version of the site's pages and
// the addresses and notice of the about page. One place, so every page says
// the same.
#pragma once

#include "analyse_c/driver.h"

inline constexpr const char *kFvVersion = kQorcVersion;  // the product's version, as every program shows it
inline constexpr const char *kMakerWebSite = "https://www.zotwerk.example/";
inline constexpr const char *kMakerMail = "support@zotwerk.example";
inline constexpr const char *kMakerNotice = "Copyright Zotwerk, Inc.";
