package com.tallowfen.bramblix.standin;

/** What the package manager tells of the installed game, as Android's PackageInfo. */
public final class StandInPackageInfo {
  public final String packageName;
  public final int versionCode;

  StandInPackageInfo(String packageName, int versionCode) {
    this.packageName = packageName;
    this.versionCode = versionCode;
  }
}
