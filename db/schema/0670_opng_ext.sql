-- The additional JPK data of a document's header (the JPK invoice's P_19,
-- P_19A..C: the legal basis of an exemption; P_22A..C: a new means of
-- transport), one row per document, made when the data is first edited.
CREATE TABLE IF NOT EXISTS opng_ext (
  guid VARCHAR(38) NOT NULL,
  jpkP19 VARCHAR(1) NOT NULL DEFAULT '0',
  jpkP19a VARCHAR(255) NOT NULL DEFAULT '',
  jpkP19b VARCHAR(255) NOT NULL DEFAULT '',
  jpkP19c VARCHAR(255) NOT NULL DEFAULT '',
  jpkP22a DATE NULL DEFAULT NULL,
  jpkP22b VARCHAR(30) NOT NULL DEFAULT '',
  jpkP22c VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (guid)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
