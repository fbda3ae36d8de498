CREATE OR REPLACE PROCEDURE hr_kontrah_representative(IN p_kontrGUID VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The representative person of a counterparty: its first active person
  -- that is not deleted (Created 0), or a new person 'Osoba reprezent."SYM"'
  -- (rodzaj 1, reprezentant 1, the symbol as its login, a member of itself
  -- and of "ALL") made now (Created 1). Answers one row (OsobaGUID,
  -- Created); an unknown counterparty answers an empty OsobaGUID.
  -- The counterparty's row is locked until the transaction ends (the
  -- routine's own one when the caller has none), so two stations asking at
  -- once make one person: the second waits and then reads the first's.
BEGIN
  DECLARE v_own INT DEFAULT 0;
  DECLARE v_symbol VARCHAR(100) DEFAULT NULL;
  DECLARE v_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_created INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    START TRANSACTION;
    SET v_own = 1;
  END IF;
  SELECT symbol INTO v_symbol FROM kontrah WHERE GUID = p_kontrGUID AND GUID <> '' LIMIT 1 FOR UPDATE;
  IF v_symbol IS NOT NULL THEN
    SELECT GUID INTO v_osoba FROM osoby
     WHERE kontrGUID = p_kontrGUID AND nieaktywny = 0 AND deleted = 0
     ORDER BY idn LIMIT 1 FOR UPDATE;
    IF v_osoba IS NULL THEN
      SET v_osoba = CONCAT('{', UPPER(UUID()), '}'), v_created = 1;
      INSERT INTO osoby SET rodzaj = 1, GUID = v_osoba, kontrGUID = p_kontrGUID, idnuser = LEFT(v_symbol, 38),
                            Nazwisko = LEFT(CONCAT('Osoba reprezent."', v_symbol, '"'), 100), user_type = 0,
                            reprezentant = 1;
      CALL grupy_osob_own(v_osoba);
    END IF;
  END IF;
  IF v_own = 1 THEN
    COMMIT;
  END IF;
  SELECT IFNULL(v_osoba, '') AS OsobaGUID, v_created AS Created;
END
