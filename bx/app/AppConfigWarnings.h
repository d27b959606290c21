#pragma once

#include "bx/app/BxAppConfig.h"

// Logs a warning for each way the installation's AppConfig.xml does not fit
// the start, naming what is missing or unknown and what the start does
// instead: a root element other than <appconfig>, no editions, no edition of
// the command line's number (with the editions the file has), or an edition
// without its name or online setting.
void WarnAboutAppConfig(const BxAppConfig& rkConfig);
