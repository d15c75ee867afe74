#pragma once

// Salt of the hashed device identifier, fixed per build: changing it changes every device's identifier.
// A build may give its own with -DTUMBLIX_DEVICE_ID_HASH_SALT="...".
#ifndef TUMBLIX_DEVICE_ID_HASH_SALT
#define TUMBLIX_DEVICE_ID_HASH_SALT "lvshpeto6fqfyvxgizmrnmhto7lfvrcs"
#endif
