-- The official forms' definitions: the group a form is listed under, its
-- official symbol, the user group that may use it and, for the remote
-- scripts, the script's path and the SSH server (host and port, and the
-- external ones used when the database runs on the server's own machine)
-- with the account's name. No password is kept here: the script runner
-- logs on with a key of the workstation's user, outside the database.
ALTER TABLE ips_ng
  ADD COLUMN IF NOT EXISTS grupa VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS symbol_IPS VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ugrpGUID VARCHAR(38) NOT NULL DEFAULT 'ALL',
  ADD COLUMN IF NOT EXISTS path VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS host VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS port INT NOT NULL DEFAULT 22,
  ADD COLUMN IF NOT EXISTS host_ext VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS port_ext INT NOT NULL DEFAULT 22,
  ADD COLUMN IF NOT EXISTS `user` VARCHAR(50) NOT NULL DEFAULT '';
-- The fields of a form: the name in the DTA text (pozycja), the value type
-- (ftyp), where the value comes from (rodzaj) and that source's argument.
CREATE TABLE IF NOT EXISTS ips_po (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  guid_ng VARCHAR(38) NOT NULL DEFAULT '',
  pozycja VARCHAR(30) NOT NULL DEFAULT '',
  nazwa VARCHAR(250) NOT NULL DEFAULT '',
  ftyp INT NOT NULL DEFAULT 1,
  rodzaj INT NOT NULL DEFAULT 0,
  param TEXT NULL,
  KEY ix_ips_po_ng (guid_ng, idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
