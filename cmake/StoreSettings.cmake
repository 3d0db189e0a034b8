# The build's store settings. Override them on the command line for a shipping build:
#   cmake -DQX_STORE_PRODUCT_ID_STEM=... -DQX_STORE_PUBLIC_KEY=...
# The stem of every store product id ("<stem>.<suffix>").
set(QX_STORE_PRODUCT_ID_STEM "com.quarrox.game.gold" CACHE STRING "Stem of the store product ids")
# The store's public key: Base64 of the DER-encoded RSA public key.
set(QX_STORE_PUBLIC_KEY
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA0a0o+/iNI7EN88ZAC+kpwF38Cvgfj9wP2ujVfEc7eZWQfpAT/AS/EWUos1oP1bd6HnxpOzLhruuVtBMsTzruueqZampM20qUHNMMPLTJt7JYxTsf/ctC5gR5mWXNxwv3uVuQodHxU6HdzowCWUYcT3z0MzlKEClDAv4tBDX9pqjBK53Pl5+oEbQTZc+HqkjLXpGp59rtq8qTTL6jl8j7IholvsFjAYkUV07DJ/lRG+QFGfiQkwbjGLRp2T8L/9iyH81L/BhwXkSOolwj1kbt8GAYSw1bq7w/0GfpIP5ONPNBbudT9Vc2crBgL9s0Lej1y6h9+YeoUOkj8jcKpv70EwIDAQAB"
    CACHE STRING "Base64 RSA public key of the store")
# The pages that rating the app opens: the product's Google Play page, its web site, and the App
# Store's review page (systems before version 7) and app page.
set(QX_RATE_URL_GOOGLE_PLAY "https://play.google.com/store/apps/details?id=com.quarrox.game"
    CACHE STRING "Google Play page of the game")
set(QX_RATE_URL_WEB "https://www.quarrox.example/" CACHE STRING "Web site of the game")
set(QX_RATE_URL_APP_STORE_REVIEW "itms-apps://itunes.apple.com/app/id0000000000?action=write-review"
    CACHE STRING "App Store review page of the game")
set(QX_RATE_URL_APP_STORE "itms-apps://itunes.apple.com/app/id0000000000" CACHE STRING "App Store page of the game")
