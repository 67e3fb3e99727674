# Settings of the build. They reach the game and the packer through the generated "Settings.h".

# setting(NAME default description [exact length])
function(setting name default description)
    set(FUNFAIR_${name} "${default}" CACHE STRING "${description}")
    string(LENGTH "${FUNFAIR_${name}}" length)
    if(ARGC GREATER 3 AND NOT length EQUAL "${ARGV3}")
        message(FATAL_ERROR "FUNFAIR_${name} must be ${ARGV3} characters long, not ${length}")
    endif()
endfunction()

setting(ARCHIVE_MARKER "QnL0#7" "Inserted into the resource archive" 6)
setting(PASSWORD_HEAD "k7Rw2pXe9TmB4zHs" "First part of the resource archive's password" 16)
setting(PASSWORD_TAIL "v3Nq8LdY5cJf" "Second part of that password, shipped as a file")

# Changing either key makes the stars and purchases on every installed device unreadable.
setting(KEY_MATERIAL
    "r8KqZ2mWx5TbN7cHv4LpY9dGs3FjU6aEo1RiM0nBw8XkC5tVz2QhJ7yPe4SgD9uAl6OfI3rKm1WqZ8xTb5NcH2vLp7YdG4sFj9UaE6o"
    "The store's key, shipped in the key archive" 103)
setting(FALLBACK_KEY
    "qmzhvtrkeplxwbnacyjdsgufiowkrtzpmxevbqlhnsdyacjgufoirwtkzmpexqvlbnhdsaycgjfuiotrwkpzmxeqblvnhsdacyjgfuoikwtrmzpxevqlbhndsa"
    "The store's key when the key archive cannot be read" 122)
setting(SEPARATOR_TABLE "hQzLmWcRtYbNkXpDvGsJfAeUoIaHqZlMwCrTyBnKxPdVgSjFEuOi" "Letters between the numbers of a stored value" 52)

setting(MAKER_DOMAIN "tolmiworks.example" "Links to it and its subdomains stay inside the store page")
setting(PROMOTION_SERVER "https://ads.tolmiworks.example" "Scheme and host of the cross-promotion server")
setting(APPS_SERVER "https://apps.tolmiworks.example" "Scheme and host of the more-apps page")
setting(STORE_SERVER "https://store.tolmiworks.example" "Scheme and host of the store page")
setting(SITE_URL "https://www.tolmiworks.example" "The maker's web site")
setting(FACEBOOK_URL "https://facebook.example/tolmiworks" "The maker's page on Facebook")
setting(INSTAGRAM_URL "https://instagram.example/tolmiworks" "The maker's page on Instagram")
setting(TWITTER_URL "https://twitter.example/tolmiworks" "The maker's page on Twitter")
setting(GOOGLE_PLUS_URL "https://googleplus.example/tolmiworks" "The maker's page on Google+")
setting(MAIL_ADDRESS "hello@tolmiworks.example" "Where parents write to")

configure_file(${CMAKE_CURRENT_LIST_DIR}/Settings.h.in ${CMAKE_BINARY_DIR}/generated/Settings.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
