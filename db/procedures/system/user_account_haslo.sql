CREATE OR REPLACE FUNCTION user_account_haslo(p_guid VARCHAR(38))
  RETURNS VARCHAR(255)
  READS SQL DATA SQL SECURITY DEFINER
  -- The stored (enciphered) password of the outside service account p_guid
  -- of "user_account", for the logged session's own accounts, the firm's
  -- public ones (osobaGUID 'ALL') and an administrator; NULL otherwise. The
  -- program's role reads every other column of the table but not this one.
BEGIN
  DECLARE v_osoba VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_haslo VARCHAR(255) DEFAULT NULL;
  IF v_osoba IS NOT NULL THEN
    SELECT haslo INTO v_haslo FROM @AUTH@.user_account_passwords
     WHERE GUID = p_guid AND (osobaGUID IN (v_osoba, 'ALL')
            OR EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_osoba AND Administrator = 1))
     LIMIT 1;
  END IF;
  RETURN v_haslo;
END
