CREATE OR REPLACE FUNCTION _osoby_maile(p_guid VARCHAR(38))
  RETURNS VARCHAR(250)
  NOT DETERMINISTIC READS SQL DATA
  -- The e-mail addresses of the persons of GUID p_guid as the persons
  -- register shows them (osoby.maile): the addresses of their contacts of
  -- medium 3 joined with "," by the contacts' idn, cut at 250 characters,
  -- NULL without one; whatever length of GROUP_CONCAT the session set (the
  -- first 251 addresses hold the first 250 characters, so no number of
  -- contacts reaches the length set here). The contacts are read as
  -- committed last (a locking read): a writer that changed them before this
  -- one's persons were locked is counted, never left out by an older
  -- snapshot.
BEGIN
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE v_maile VARCHAR(250) DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_len;
    RESIGNAL;
  END;
  SET SESSION group_concat_max_len = 1048576;
  SELECT LEFT(GROUP_CONCAT(k.adres ORDER BY k.idn LIMIT 251), 250) INTO v_maile
    FROM @AUTH@.kontakty_maile k WHERE k.typ_medium = 3 AND k.osobaGUID = p_guid LOCK IN SHARE MODE;
  SET SESSION group_concat_max_len = v_len;
  RETURN v_maile;
END
