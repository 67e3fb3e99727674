/*
 * Holds the class paths, in the slash-separated form that JNI uses, under which the bridge and
 * `TolmiAudio::getDuration` reach their static Java methods. A path must match the full name of
 * its Java class; the compiler sees only text, so a mismatch shows up at run time and not in the
 * build.
 */
#pragma once

// The classes of the app's Java part whose static methods the game calls.
namespace fair::javaClass {

// Besides the bridge's device functions, `TolmiAudio::getDuration` uses this class.
inline constexpr char device[] = "com/tolmiworks/wrapper/VombaraWrapper";
inline constexpr char playGames[] = "com/tolmiworks/wrapper/VombaraPlayGames";

inline constexpr char adMobBanner[] = "com/tolmiworks/library/AdMobBannerWrapper";
inline constexpr char adMobInterstitial[] = "com/tolmiworks/library/AdMobInterstitialAdsWrapper";
inline constexpr char adMobRewardedVideo[] = "com/tolmiworks/library/AdMobRewardedVideoWrapper";
inline constexpr char adMobTriggered[] = "com/tolmiworks/library/AdMobTriggeredAdsWrapper";
inline constexpr char chartboost[] = "com/tolmiworks/library/ChartboostWrapper";
inline constexpr char inmobiRewardedVideo[] = "com/tolmiworks/library/InmobiRewardedAdsWrapper";
inline constexpr char kidozInterstitial[] = "com/tolmiworks/library/KidozInterstitialAdsWrapper";
inline constexpr char vmaxBanner[] = "com/tolmiworks/library/VmaxBannerWrapperNoAPI";
inline constexpr char vmaxInterstitial[] = "com/tolmiworks/library/VmaxInterstitialWrapper";
inline constexpr char vmaxInterstitialVideo[] = "com/tolmiworks/library/VmaxInterstitialVideoWrapper";

inline constexpr char firebase[] = "com/tolmiworks/library/FirebaseWrapper";
inline constexpr char secondAnalytics[] = "com/tolmiworks/library/AnalyticsWrapper";
inline constexpr char facebook[] = "com/tolmiworks/library/FacebookWrapper";

// The two activities lie in different packages, so neither path can be derived from the other.
inline constexpr char notifyingActivity[] = "com/tolmiworks/fendorimas/AppActivity";
inline constexpr char sharingActivity[] = "com/vostragames/sembrawita/AppActivity";

} // namespace fair::javaClass
