-- User profiles: the settings texts of stored components, one row per
-- profile of a user, kind (typ) and component (IdStored). valuex holds the
-- text framed by ">/" and "/<".
CREATE TABLE IF NOT EXISTS profile (
  idn VARCHAR(38) NOT NULL,
  id INT NOT NULL DEFAULT 0,
  useridn VARCHAR(38) NOT NULL DEFAULT '',
  OwnerGUID VARCHAR(38) NOT NULL DEFAULT '',
  typ INT NOT NULL DEFAULT 0,
  name VARCHAR(100) NOT NULL DEFAULT '',
  valuex LONGTEXT NULL,
  uwagi TEXT NULL,
  utworzona TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  IdStored VARCHAR(50) NOT NULL DEFAULT '',
  lastused INT NOT NULL DEFAULT 0,
  wersja VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  -- the user's cache at logon and the lists of a component's profiles
  KEY ix_profile_user (useridn, OwnerGUID, wersja),
  KEY ix_profile_stored (IdStored, useridn, typ),
  -- the owner repair
  KEY ix_profile_owner (OwnerGUID, useridn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
