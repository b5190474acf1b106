package com.tallowfen.bramblix.standin;

/** The package manager of the stand-in activity: it knows one package, the game's. */
public final class StandInPackageManager {
  /** Android's PackageManager.NameNotFoundException, as the stand-in throws it. */
  public static final class NameNotFoundException extends Exception {
    private static final long serialVersionUID = 1L;

    NameNotFoundException(String name) {
      super(name);
    }
  }

  private final String packageName;
  private final int versionCode;

  StandInPackageManager(String packageName, int versionCode) {
    this.packageName = packageName;
    this.versionCode = versionCode;
  }

  public StandInPackageInfo getPackageInfo(String name, int flags) throws NameNotFoundException {
    if (!packageName.equals(name)) throw new NameNotFoundException(name);
    return new StandInPackageInfo(name, versionCode);
  }
}
