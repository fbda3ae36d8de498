-- The logon's values. The salt is made once per database; the protocol
-- version follows the program's server side.
INSERT IGNORE INTO _db_globals (`Key`, `Value`) VALUES
  ('_SLT_#', LOWER(HEX(RANDOM_BYTES(16)))),
  ('LOGON.Max.Tries', '3'),
  ('LOGON.PSWD.Max.Age.Days', '30');
INSERT INTO _db_globals (`Key`, `Value`) VALUES ('LOGON.Ver', '2.15')
  ON DUPLICATE KEY UPDATE `Value` = VALUES(`Value`);

-- The applications allowed to log on: a six-character prefix and the
-- application title, or the payroll program's code in place of its title.
INSERT INTO _db_applications (app_id, name) VALUES ('TNKAPPTarnik', 'Tarnik'), ('TNKAPPWLMPAY', 'Welmar')
  ON DUPLICATE KEY UPDATE name = VALUES(name);

-- The first administrator: login "admin" with an empty password, which must
-- be replaced at the first logon.
INSERT INTO osoby (GUID, idnuser, Nazwisko, Imie1, Stanowisko)
  SELECT '{6F1C2A10-0000-4000-8000-000000000001}', '{6F1C2A10-0000-4000-8000-0000000000A1}', 'Administrator',
         '', 'Administrator systemu'
    FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM osoby WHERE GUID = '{6F1C2A10-0000-4000-8000-000000000001}');
INSERT IGNORE INTO _user_accounts (GUID, osobaGUID, login, user_type, Administrator, logon_tries, pswd_must_change)
  VALUES ('{6F1C2A10-0000-4000-8000-0000000000A1}', '{6F1C2A10-0000-4000-8000-000000000001}', 'admin', 1, 1, 3, 1);
INSERT IGNORE INTO _user_verifiers (accountGUID, verifier) VALUES ('{6F1C2A10-0000-4000-8000-0000000000A1}', MD5(''));
