-- What the program reads of the logon schema: views of the program's
-- database. Read-only views are materialised (TEMPTABLE), so that a locking
-- read through them takes no lock on the logon's rows and cannot hold up a
-- logon. The password verifiers, the sessions and the statements account's
-- password are not shown at all.
CREATE OR REPLACE ALGORITHM=TEMPTABLE SQL SECURITY DEFINER VIEW _user_accounts AS
  SELECT idn, GUID, osobaGUID, login, login_md5, Ad_mail, user_type, Administrator, logon_tries, locked_until,
         pswd_changed, pswd_must_change, pswd_reset_requested, last_logon
    FROM @AUTH@._user_accounts;
CREATE OR REPLACE ALGORITHM=TEMPTABLE SQL SECURITY DEFINER VIEW _db_globals AS
  SELECT `Key`, `Value` FROM @AUTH@._db_globals WHERE `Key` <> 'STATEMENTS.Password';
CREATE OR REPLACE ALGORITHM=TEMPTABLE SQL SECURITY DEFINER VIEW _db_applications AS
  SELECT app_id, name FROM @AUTH@._db_applications;
CREATE OR REPLACE ALGORITHM=TEMPTABLE SQL SECURITY DEFINER VIEW uprawnienia AS
  SELECT idn, osobaGUID, miejsce, poziom FROM @AUTH@.uprawnienia;
CREATE OR REPLACE ALGORITHM=TEMPTABLE SQL SECURITY DEFINER VIEW grupy_osob AS
  SELECT osobaGUID, grupaGUID FROM @AUTH@.grupy_osob;
-- New right keys are registered by the program (without a default level),
-- so this one takes inserts.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW uprawnienia_dict AS
  SELECT idn, miejsce, core_id, rodzaj, opis, ValueList, poziom_domyslny FROM @AUTH@.uprawnienia_dict;
