CREATE OR REPLACE PROCEDURE opng_nrwewn_take(IN p_guid VARCHAR(38), IN p_rodzaj INT, IN p_rv_id INT,
                                             IN p_proof VARCHAR(20), IN p_by_proof INT, IN p_warehouses INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The next internal counter (nrwewn_int) of the document p_guid, given by
  -- the editor's numbering button before the save: one above the highest of
  -- the series' documents (not deleted; new documents still placeholders
  -- count too), where the series is the kind p_rodzaj with the VAT register
  -- p_rv_id, or with p_by_proof = 1 the proof kind p_proof; p_warehouses
  -- 0 or more also limits it to documents whose two warehouses add up to
  -- it. The counter is written into the document's row at once, under the
  -- database's claim of the counter (_road_claim, held on every node of a
  -- cluster), so two stations asking at once take two numbers;
  -- outside a transaction only (an uncommitted number would be given
  -- twice). Answers the row nr_int.
BEGIN
  DECLARE v_nr INT DEFAULT 0;
  DECLARE v_ok INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    CALL _road_release('opng_nrwewn');
    RESIGNAL;
  END;
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer wewnętrzny nadaje się poza otwartą transakcją.';
  END IF;
  IF IFNULL(p_guid, '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument nie ma jeszcze klucza.';
  END IF;
  CALL _road_claim('opng_nrwewn', 10, 60, v_ok);
  IF NOT v_ok THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer wewnętrzny nadaje właśnie inne stanowisko, spróbuj ponownie.';
  END IF;
  SELECT GREATEST(
           IFNULL((SELECT MAX(nrwewn_int) FROM opng
                    WHERE (deleted = 0 OR nrdokfin = 'LOCKED') AND GUID <> p_guid
                      AND IF(IFNULL(p_by_proof, 0) = 1, RodzajDowodu = IFNULL(p_proof, ''),
                             rodzaj = IFNULL(p_rodzaj, -1) AND RV_Id = IFNULL(p_rv_id, 0))
                      AND (IFNULL(p_warehouses, -1) < 0 OR domagazynu + zmagazynu = p_warehouses)), 0),
           -- Documents on their edit copy (a new one has no row in opng yet)
           -- hold the number they were given too.
           IFNULL((SELECT MAX(nrwewn_int) FROM opng_e
                    WHERE GUID <> p_guid
                      AND IF(IFNULL(p_by_proof, 0) = 1, RodzajDowodu = IFNULL(p_proof, ''),
                             rodzaj = IFNULL(p_rodzaj, -1) AND RV_Id = IFNULL(p_rv_id, 0))
                      AND (IFNULL(p_warehouses, -1) < 0 OR domagazynu + zmagazynu = p_warehouses)), 0)) + 1
    INTO v_nr;
  UPDATE opng SET nrwewn_int = v_nr WHERE GUID = p_guid;
  UPDATE opng_e SET nrwewn_int = v_nr WHERE GUID = p_guid;
  CALL _road_release('opng_nrwewn');
  SELECT v_nr AS nr_int;
END
