CREATE OR REPLACE FUNCTION _opng_adres_link(p_obj VARCHAR(38), p_typ VARCHAR(20), p_mode VARCHAR(10))
  RETURNS VARCHAR(500) CHARSET cp1250
  READS SQL DATA SQL SECURITY DEFINER
  -- An address linked to a document (object table 'opng'), as the
  -- operations register shows it: of the document's address links whose
  -- type contains p_typ the one with the shortest type; p_mode 'ADR_P' its
  -- postal address as the link keeps it composed, 'UM_N' its street (the
  -- locality where there is no street) and number. '' when there is none.
BEGIN
  DECLARE v_found INT DEFAULT 1;
  DECLARE v_adres VARCHAR(500) DEFAULT '';
  DECLARE v_wolna VARCHAR(200) DEFAULT '';
  DECLARE v_ulica_id VARCHAR(38) DEFAULT '';
  DECLARE v_miejsce_id VARCHAR(38) DEFAULT '';
  DECLARE v_nr_pos VARCHAR(20) DEFAULT '';
  DECLARE v_nr_loc VARCHAR(20) DEFAULT '';
  DECLARE v_ulica VARCHAR(250) DEFAULT '';
  DECLARE v_nr VARCHAR(50) DEFAULT '';
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_found = 0;

  IF IFNULL(p_obj, '') = '' OR IFNULL(p_typ, '') = '' THEN
    RETURN '';
  END IF;
  SELECT L.Adres, L.ulica_not_GUS, L.geo_kelt_adresy_ID, L.geo_kelt_miejsca_ID, L.NrPos, L.NrLoc
    INTO v_adres, v_wolna, v_ulica_id, v_miejsce_id, v_nr_pos, v_nr_loc
    FROM @AUTH@.geo_kelt_adr_link L
   WHERE L.objGUID = p_obj AND L.objTable = 'opng' AND LOCATE(p_typ, L.AdrTyp) > 0
   ORDER BY LENGTH(L.AdrTyp), L.AdrTyp, L.GUID LIMIT 1;
  IF v_found = 0 THEN
    RETURN '';
  END IF;
  IF p_mode = 'ADR_P' THEN
    RETURN IFNULL(v_adres, '');
  END IF;
  IF p_mode <> 'UM_N' THEN
    RETURN '';
  END IF;
  IF TRIM(IFNULL(v_wolna, '')) <> '' THEN
    SET v_ulica = TRIM(v_wolna);
  ELSE
    SET v_ulica = IFNULL((SELECT CONCAT_WS(' ', NULLIF(Cecha, ''), NULLIF(Nazwa_2, ''), Nazwa_1)
                            FROM @AUTH@.geo_kelt_adresy WHERE ID = v_ulica_id LIMIT 1), '');
  END IF;
  IF v_ulica = '' THEN
    SET v_ulica = IFNULL((SELECT Nazwa FROM @AUTH@.geo_kelt_miejsca WHERE ID = v_miejsce_id LIMIT 1), '');
  END IF;
  SET v_nr = TRIM(IFNULL(v_nr_pos, ''));
  IF TRIM(IFNULL(v_nr_loc, '')) <> '' THEN
    SET v_nr = CONCAT(v_nr, '/', TRIM(v_nr_loc));
  END IF;
  RETURN TRIM(CONCAT_WS(' ', NULLIF(v_ulica, ''), NULLIF(v_nr, '')));
END
